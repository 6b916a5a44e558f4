#include "game/shell/save/bot_settings.h"

#include <array>

namespace {

/// The duel bot of each scenario level 0..9: its top speed is also where its steering limit starts. The first
/// rival tops out below what the default saloon reaches, so that a clean drive at full throttle overtakes it and
/// holds the lead; each level after is faster and quicker off the line, and the last two outrun the saloon, so that
/// they need a faster car.
struct DuelBot {
    float maxSpeed, motorTorque, startAcceleration;
};
constexpr std::array<DuelBot, 10> kDuelBots{{
    {140, 600, 20},
    {150, 700, 15},
    {160, 800, 15},
    {170, 800, 15},
    {175, 900, 15},
    {180, 900, 20},
    {190, 1000, 15},
    {200, 1000, 15},
    {220, 800, 15},
    {250, 800, 15},
}};

/// The pack of each multi-bot race level 0..24: how many bots start, and the pace of its leader. The first pack
/// tops out below what the default saloon reaches, so that a clean drive at full throttle passes it before the line;
/// each level after brings a leader at least as fast, and from about level 15 the leader outruns the saloon, so that
/// those levels need a faster car. The rest of the pack follows the leader, each bot a step slower and weaker.
struct Pack {
    int bots;
    float maxSpeed, motorTorque;  ///< the leader's: km/h, N m
};
constexpr std::array<Pack, 25> kPacks{{
    {2, 130, 600},  {3, 140, 650},  {2, 150, 700},  {2, 155, 700},  {2, 160, 750},  {4, 165, 750},  {3, 170, 800},
    {3, 175, 800},  {5, 180, 850},  {4, 185, 850},  {3, 190, 900},  {2, 190, 900},  {4, 195, 900},  {5, 200, 950},
    {5, 200, 950},  {2, 205, 1000}, {3, 210, 1000}, {4, 210, 1000}, {3, 215, 1000}, {5, 220, 1000}, {4, 225, 1000},
    {4, 230, 1000}, {5, 235, 1000}, {4, 240, 1000}, {5, 250, 1000},
}};
constexpr float kPackSpeedStep = 10;   ///< km/h each bot after the leader gives up to the one before
constexpr float kPackTorqueStep = 50;  ///< N m the same
/// m/s each bot of a pack is pushed off the line with, in starting order: the pack spreads out at once.
constexpr std::array<float, 5> kPackStarts{20, 25, 15, 20, 25};
/// Near its top speed a pack bot steers at most kPackSteerAngle degrees: a lane change there is a drift across, not a
/// swerve that rolls it.
constexpr float kPackSteerLimitBelowTop = 20;  ///< km/h under its top speed where the limit starts
constexpr float kPackSteerAngle = 6;           ///< degrees

}  // namespace

std::deque<BotSettings> DefaultDuelBotSettings() {
    std::deque<BotSettings> bots;
    for (size_t level = 0; level < kDuelBots.size(); ++level) {
        const DuelBot& bot = kDuelBots[level];
        bots.push_back({.ScenarioLevel = static_cast<int>(level),
                        .MaxSpeed = bot.maxSpeed,
                        .MotorTorque = bot.motorTorque,
                        .StartAcceleration = bot.startAcceleration,
                        .SteerLimitSpeedThreshold = bot.maxSpeed});
    }
    return bots;
}

BotSettings MultipleBotSettingsData::Create(float maxSpeed, float motorTorque, float startAcceleration,
                                            bool useSteerLimit, float steerLimitSpeedThreshold,
                                            float highSpeedSteeAngle) {
    BotSettings bot;
    bot.MaxSpeed = maxSpeed;
    bot.MotorTorque = motorTorque;
    bot.StartAcceleration = startAcceleration;
    bot.UseSteerLimit = useSteerLimit;
    bot.SteerLimitSpeedThreshold = steerLimitSpeedThreshold;
    bot.HighSpeedSteeAngle = highSpeedSteeAngle;
    return bot;
}

MultipleBotsLevelHolder DefaultMultipleBotsLevels() {
    std::deque<MultipleBotsLevelSettings> levels;
    for (const Pack& pack : kPacks) {
        std::deque<BotSettings> bots;
        for (int i = 0; i < pack.bots; ++i) {
            const auto place = static_cast<float>(i);
            const float speed = pack.maxSpeed - kPackSpeedStep * place;
            bots.push_back(MultipleBotSettingsData::Create(speed, pack.motorTorque - kPackTorqueStep * place,
                                                           kPackStarts[static_cast<size_t>(i)], true,
                                                           speed - kPackSteerLimitBelowTop, kPackSteerAngle));
        }
        levels.emplace_back(std::move(bots));
    }
    return MultipleBotsLevelHolder(std::move(levels));
}

std::vector<float> DefaultMultipleBotsFinishDistances() {
    return {1000, 1000, 1000, 1000, 1000, 700, 700,  1000, 700, 900,  1000, 1500, 900,
            1000, 900,  700,  1000, 850,  700, 1000, 1500, 800, 1500, 1500, 800};
}
