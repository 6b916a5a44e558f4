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

/// The bot profiles that the multi-bot levels are made of, P1 to P20.
struct Profile {
    float maxSpeed, motorTorque, startAcceleration;
    bool useSteerLimit;
    float steerLimitSpeedThreshold, highSpeedSteeAngle;
};
constexpr std::array<Profile, 20> kProfiles{{
    {200, 1000, 20, true, 200, 6},   // P1
    {220, 600, 20, true, 180, 4},    // P2
    {180, 600, 25, true, 200, 2},    // P3
    {160, 800, 20, true, 180, 4},    // P4
    {220, 600, 15, true, 180, 4},    // P5
    {200, 800, 15, false, 200, 15},  // P6
    {250, 800, 15, false, 130, 10},  // P7
    {130, 1000, 15, true, 130, 6},   // P8
    {130, 500, 15, true, 130, 4},    // P9
    {200, 700, 20, false, 150, 6},   // P10
    {170, 700, 25, true, 180, 4},    // P11
    {130, 1000, 20, true, 130, 6},   // P12
    {150, 800, 25, true, 150, 8},    // P13
    {150, 900, 27, true, 180, 4},    // P14
    {200, 800, 20, false, 250, 10},  // P15
    {160, 800, 20, true, 160, 6},    // P16
    {200, 600, 15, true, 180, 4},    // P17
    {200, 800, 17, false, 250, 10},  // P18
    {180, 1000, 15, true, 180, 8},   // P19
    {190, 600, 25, false, 250, 10},  // P20
}};

/// The profiles (numbered from 1) of the bots of each level, in starting order.
const std::vector<std::vector<int>>& LevelProfiles() {
    static const std::vector<std::vector<int>> levels{
        {1, 2},
        {1, 2, 3},
        {4, 5},
        {6, 7},
        {8, 9},
        {1, 2, 3, 10},
        {4, 5, 11},
        {8, 9, 12},
        {1, 2, 3, 10, 13},
        {4, 5, 11, 14},
        {6, 7, 15},
        {16, 17},
        {6, 7, 15, 18},
        {4, 5, 11, 14, 19},
        {6, 7, 15, 18, 20},
        {16, 17},
        {4, 5, 11},
        {1, 2, 3, 10},
        {6, 7, 15},
        {1, 2, 3, 10, 13},
        {4, 5, 11, 14},
        {6, 7, 15, 18},
        {4, 5, 11, 14, 19},
        {1, 2, 3, 10},
        {6, 7, 15, 18, 20},
    };
    return levels;
}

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
    for (const std::vector<int>& profiles : LevelProfiles()) {
        std::deque<BotSettings> bots;
        for (int number : profiles) {
            const Profile& p = kProfiles[static_cast<size_t>(number - 1)];
            bots.push_back(MultipleBotSettingsData::Create(p.maxSpeed, p.motorTorque, p.startAcceleration,
                                                           p.useSteerLimit, p.steerLimitSpeedThreshold,
                                                           p.highSpeedSteeAngle));
        }
        levels.emplace_back(std::move(bots));
    }
    return MultipleBotsLevelHolder(std::move(levels));
}

std::vector<float> DefaultMultipleBotsFinishDistances() {
    return {1000, 1000, 1000, 1000, 1000, 700, 700,  1000, 700, 900,  1000, 1500, 900,
            1000, 900,  700,  1000, 850,  700, 1000, 1500, 800, 1500, 1500, 800};
}
