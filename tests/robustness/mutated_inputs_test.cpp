// Damaged saves, remote values, text tables, store pages, catalogues and pictures: every reader refuses or repairs
// what it cannot use, and none crashes, throws or hangs. Under the sanitize preset each case is also checked for
// memory faults. CRUMPLE_MUTATIONS sets the number of cases per reader.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "content/cars/car_catalogue_entries.h"
#include "engine/core/time.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "framework/localisation/csv_reader.h"
#include "framework/localisation/localization_text.h"
#include "game/services/application_info.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/remote/backend_remote_config.h"
#include "game/shell/save/player_progress_service.h"
#include "robustness/mutator.h"
#include "robustness/played_save.h"
#include "support/engine_test.h"

using namespace engine;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;
using testing_support::MutationCases;
using testing_support::MutationRun;
using testing_support::RunMutations;

namespace {

// Given both to the progress service and to the maker of the played save, so that the two agree on
// the number of cars.
constexpr int kCatalogueSize = 82;
constexpr int kCasesPerReader = 300;  ///< in every test run
constexpr int kCatalogueCases = 30;   ///< the catalogue is large: each case reads 82 cars
// Fixed and shared by all readers rather than drawn anew in each run.
constexpr uint64_t kSeed = 12;

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. A missing file fails
// the test and yields an empty seed, and the run goes on.
std::string Shipped(const std::string& path) {
    std::optional<std::string> text = Resources::ReadText(path);
    EXPECT_TRUE(text) << path;
    return text.value_or("");
}

// Only prints; the checks are made in each case's function.
void Summarise(const char* reader, const MutationRun& run) {
    std::printf("%s: %d cases, %d refused with an error line, slowest %.2f ms: %s\n", reader, run.cases,
                run.errorsLogged, run.slowestMs, run.slowestCase.c_str());
}

class MutatedInputs : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // A fixed day keeps anything that reads the clock the same in every run. The clock is
        // global, so TearDown must hand it back to the system for the tests that follow.
        Clock::Set(std::chrono::sys_days(std::chrono::year(2027) / 3 / 1));
    }
    void TearDown() override {
        Clock::UseSystem();
        DataFolderTest::TearDown();
    }
    /// A game context over the data folder, as the boot scene makes it.
    GameContext& NewContext() {
        Object& shell = NewObject(GameContext::kObjectName);
        GameContext& context = shell.Add<GameContext>();
        context.PlayerProgressService = shell.Add<PlayerProgressService>();
        context.PlayerProgressService->Initialize(kCatalogueSize);
        return context;
    }
    /// Errors are the readers' rightful refusals; what counts is that none crashed or threw.
    static void AcceptRefusals() { ExpectErrors(static_cast<int>(ErrorLines().size())); }
};

std::string PlayedSave() { return testing_support::PlayedSave(kCatalogueSize); }

}  // namespace

TEST_F(MutatedInputs, DamagedSavesStartTheGameWithWhatCanBeRead) {
    // One seed is a save with play behind it, the other a fresh default one, so damage falls on
    // both full and nearly empty data.
    const std::vector<std::string> seeds = {PlayedSave(), ToJson(PlayerProgress{})};
    MutationRun run = RunMutations(kSeed, seeds, MutationCases(kCasesPerReader), [&](const std::string& text) {
        // Clears away the context of the case before, so each damaged save meets a newly made
        // service.
        Loop::Reset();
        // Set through the preferences, so only the save's text is damaged and the store around it
        // stays whole.
        Preferences::SetString(PlayerProgressService::kPreferencesKey, text);
        GameContext& context = NewContext();
        // An ASSERT inside the lambda leaves this case only; the remaining mutations still run and
        // the test is marked as failed.
        ASSERT_TRUE(context.PlayerProgressService->Progress);
        context.PlayerProgressService->Save();
        // What was started with is written back whole, and reads again.
        PlayerProgress again;
        ASSERT_TRUE(FromJson(Preferences::GetString(PlayerProgressService::kPreferencesKey), again));
    });
    Summarise("saves", run);
    AcceptRefusals();
}

TEST_F(MutatedInputs, DamagedPreferenceFilesArePutAsideOrRead) {
    Preferences::SetString(PlayerProgressService::kPreferencesKey, PlayedSave());
    Preferences::SetString("CurrentLanguage", "Russian");
    Preferences::SetInt("SpeedUnitKmh", 1);
    // The file must be on disk before its bytes are read as the seed, and stopping here on failure
    // keeps the dereference below from meeting an empty result.
    ASSERT_TRUE(Preferences::Save());
    const std::vector<std::string> seeds = {*Files::Read(Preferences::FilePath())};
    MutationRun run = RunMutations(kSeed, seeds, MutationCases(kCasesPerReader), [&](const std::string& bytes) {
        // Written past the preferences code so that the damaged bytes reach the disk unchanged.
        // The temporary stream closes at the end of this statement, so Reload finds the whole
        // file.
        std::ofstream(Preferences::FilePath(), std::ios::binary | std::ios::trunc) << bytes;
        Preferences::Reload();
        Preferences::GetString(PlayerProgressService::kPreferencesKey);
        Preferences::GetInt("SpeedUnitKmh");
        // The seed holds a word under this key, so asking for a number also exercises a value of
        // the wrong type.
        Preferences::GetFloat("CurrentLanguage");
        // A change followed by a save shows that the store can still be written after whatever was
        // read.
        Preferences::SetInt("SpeedUnitKmh", 0);
        ASSERT_TRUE(Preferences::Save());
    });
    Summarise("preference files", run);
    AcceptRefusals();
}

TEST_F(MutatedInputs, DamagedRemoteValuesLeaveAWorkingSave) {
    // One context and one remote config serve all cases, with no reset between them, so each case
    // starts from the progress the one before left.
    GameContext& context = NewContext();
    BackendRemoteConfig& remote = context.Owner().Add<BackendRemoteConfig>();
    const std::string folder = Files::DataFolder() + "/settings";
    std::filesystem::create_directories(folder);
    // In the second seed each value is itself JSON inside a string, so a mutation can hit the
    // outer list or the settings within it.
    const std::vector<std::string> seeds = {
        Shipped(BackendRemoteConfig::kFile),
        R"({"lastFetchStatus": 0, "fetchTime": "2027-03-01T00:00:00.0000000Z", "values": [
            {"key": "CarSpawn_cfg", "value": "{\"UnifiedSpawnEnabled\": false, \"DefaultCar\": 57}"},
            {"key": "SevenDaysReward_cfg", "value": "{\"Enabled\": true}"},
            {"key": "FastStartEvironment_cfg", "value": "{\"IsFastStartEnabled\": true}"}]})"};
    MutationRun run = RunMutations(kSeed, seeds, MutationCases(kCasesPerReader), [&](const std::string& text) {
        Files::WriteAtomic(Files::DataFolder() + "/" + BackendRemoteConfig::kFile, text);
        // No handlers are attached; the case looks only at what reading does to the progress.
        remote.Initialize(RemoteConfigHandlers());
        PlayerProgress again;
        // The progress must survive being written and read back, whatever the remote values did to
        // it.
        ASSERT_TRUE(FromJson(ToJson(context.PlayerProgress()), again));
    });
    Summarise("remote values", run);
    AcceptRefusals();
}

TEST_F(MutatedInputs, DamagedTextTablesAreRefusedOrRead) {
    struct Table {
        framework::TextFormat format;
        std::string text;
    };
    const std::vector<std::string> json = {Shipped("text/english.json"), Shipped("text/russian.json")};
    const std::vector<std::string> xml = {
        R"(<?xml version="1.0"?><LocalizationText><data><String key="yes" text="Yes &amp; no"/>)"
        R"(<String key="paused" text="Paused"/></data></LocalizationText>)"};
    const std::vector<std::string> csv = {"Keys,English,Russian\nyes,Yes,\"Да\"\npaused,\"Paused, for now\",3.50\n"};
    for (const auto& [format, seeds] :
         {std::pair{framework::TextFormat::JsonSingleRoot, json}, std::pair{framework::TextFormat::XmlSingleRoot, xml},
          std::pair{framework::TextFormat::Obsolete, csv}}) {
        // The capture copies format under its own name, since a structured binding could not be
        // captured directly before C++20.
        MutationRun run =
            RunMutations(kSeed, seeds, MutationCases(kCasesPerReader), [format = format](const std::string& text) {
                // A refused text gives no table and is skipped. In an accepted one every key is
                // looked up, so entries made from damaged text are used as well as parsed.
                if (auto table = framework::LocalizationText::TryParse(text, format, "English"))
                    for (const framework::LocalTextData& entry : table->data) table->Get(entry.key, "fallback");
                // The CSV reader gets every text, the JSON and XML ones included, so it also meets
                // input that was never a table.
                for (const framework::CSVReader::Row& row : framework::CSVReader::Read(text))
                    for (const auto& [column, cell] : row) framework::CSVReader::ToText(cell);
            });
        Summarise("text tables", run);
    }
    AcceptRefusals();
}

TEST_F(MutatedInputs, DamagedStorePagesGiveARecordOrNone) {
    // The seeds are a web page, a scrap of markup that breaks off just after the name begins, and
    // a JSON lookup answer. The scrap makes searches for a closing mark run to the end of the
    // text.
    const std::vector<std::string> seeds = {
        R"(<html><body><img src="https://images.example/icon=w240-h480"><h1 itemprop="name"><span>Crumple &amp; )"
        R"(Friends&#39; Cars</span></h1><a href="/store/apps/dev?id=1234">Crumple Team</a>)"
        R"(<div data-screenshot-item-index="0"><img srcset="https://images.example/shot1=w720 2x" ></div>)"
        R"(<meta itemprop="description" content="Crash cars, watch them crumple.">)"
        R"(<div>Current Version</div><span>2.4.1</span></body></html>)",
        R"(<img src="a=w240"><img src="b">itemprop="name">x<)",
        R"({"resultCount": 1, "results": [{"trackName": "Crumple", "trackId": "12345", "bundleId": "games.crumple",)"
        R"( "ipadScreenshotUrls": ["https://images.example/a"], "version": "2.4.1"}]})"};
    MutationRun run = RunMutations(kSeed, seeds, MutationCases(kCasesPerReader), [](const std::string& page) {
        // Each page goes through both parsers whichever store it resembles, so each also reads the
        // other's format.
        for (std::optional<ApplicationInfo> info :
             {ApplicationInfoLoader::ParseAndroidPage(page), ApplicationInfoLoader::ParseiOSPage(page)})
            if (info) {
                // A record built from a damaged page must still be written as JSON that reads
                // back.
                ApplicationInfo again;
                ASSERT_TRUE(FromJson(ToJson(*info), again));
                // Called only to run it on whatever address the damaged page gave; the result is
                // not checked.
                info->imageURL();
            }
        for (framework::RuntimePlatform store :
             {framework::RuntimePlatform::Android, framework::RuntimePlatform::IPhonePlayer})
            AccountInfo::ParseMostImportantApp(page, store);
    });
    Summarise("store pages", run);
    AcceptRefusals();
}

TEST_F(MutatedInputs, DamagedCataloguesLeaveOutTheBrokenCars) {
    const std::vector<std::string> seeds = {Shipped("cars/catalogue.json")};
    MutationRun run = RunMutations(kSeed, seeds, MutationCases(kCatalogueCases), [](const std::string& text) {
        content::CatalogueFile read = content::ReadCatalogue(text);
        // Whatever was damaged, a record that is kept must have an id of 0 or more. How many are
        // kept is left open, so a catalogue refused whole also passes.
        for (const content::CatalogueRecord& record : read.records) EXPECT_GE(record.id, 0);
    });
    Summarise("catalogues", run);
    AcceptRefusals();
}

TEST_F(MutatedInputs, DamagedPicturesDecodeToAPictureOrNone) {
    std::vector<std::string> seeds;
    // A square, an odd-sized and a wide flat picture give the encoder rows of different lengths.
    for (auto [width, height] : {std::pair{16, 16}, std::pair{3, 7}, std::pair{64, 2}}) {
        Texture picture(width, height);
        // The colour differs from pixel to pixel and stays below the alpha byte: the largest
        // value, at (63, 1), is 258368, well within 24 bits. Pixel (1, 1) gives 4230, stored as
        // 0xff001086.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.SetPixel(x, y, 0xff000000u | (x * 4099u + y * 131u));
        seeds.push_back(EncodePng(picture));
        // Stops the test here, as an empty seed would leave nothing to damage.
        ASSERT_FALSE(seeds.back().empty());
    }
    MutationRun run = RunMutations(kSeed, seeds, MutationCases(kCasesPerReader), [](const std::string& bytes) {
        // Null means the bytes were refused, which is a valid outcome; only a decoded picture is
        // looked at further.
        if (std::shared_ptr<Texture> texture = DecodePicture(bytes)) {
            EXPECT_GT(texture->Width(), 0);
            EXPECT_GT(texture->Height(), 0);
            // Reads the far corner, so a picture whose pixels fall short of its stated size is
            // caught under the sanitize preset. The two checks above do not stop the case.
            texture->GetPixel(texture->Width() - 1, texture->Height() - 1);
        }
    });
    Summarise("pictures", run);
    AcceptRefusals();
}
