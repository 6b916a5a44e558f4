/*
 * Exercises a line log on disk that must stay within a byte cap, by appending through
 * backend::CappedJsonlFile and reading the current and the rotated file back with plain streams.
 * Each test works in its own temporary folder and removes it at the end.
 */
#include "packages/backend/capped_jsonl_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/engine_test.h"

namespace {

// getline drops the newline but still returns a last line that lacks one, so a cut-off line shows
// up here too.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CappedJsonlFile, NeverGrowsPastItsCapAndKeepsTheNewestLines) {
    // mkdtemp writes the folder's name into this array, so it can't be a string literal.
    char pattern[] = "/tmp/crumple-capped-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    constexpr int64_t kCap = 100;
    backend::CappedJsonlFile file(folder + "/logs/events.jsonl", kCap);
    // The 40 lines take 10 * 8 + 30 * 9 = 350 bytes with their newlines, so the cap of 100 forces
    // several turns.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(file.Append("{\"n\":" + std::to_string(i) + "}"));
        EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(file.Path())), kCap);
    }
    EXPECT_LE(static_cast<int64_t>(std::filesystem::file_size(file.RotatedPath())), kCap);
    std::vector<std::string> newest = Lines(file.Path());
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back(), "{\"n\":39}");
    std::vector<std::string> older = Lines(file.RotatedPath());
    ASSERT_FALSE(older.empty());
    // The number starts after the five characters {"n": and stoi stops at the closing brace.
    EXPECT_EQ(std::stoi(older.back().substr(5)) + 1, std::stoi(newest.front().substr(5)))
        << "no line is lost at the turn";
    EXPECT_FALSE(file.Append(std::string(kCap, 'x'))) << "a line larger than the cap is refused";
    EXPECT_EQ(Lines(file.Path()).back(), "{\"n\":39}");
    std::filesystem::remove_all(folder);
}

TEST(CappedJsonlFile, ALineCutShortByAKillIsNotMergedWithTheNext) {
    char pattern[] = "/tmp/crumple-capped-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    backend::CappedJsonlFile file(folder + "/events.jsonl", 1000);
    ASSERT_TRUE(file.Append("{\"n\":1}"));
    std::ofstream(file.Path(), std::ios::app) << "{\"n\":2,\"na";  // what a writer killed mid-line leaves
    ASSERT_TRUE(file.Append("{\"n\":3}"));
    EXPECT_EQ(Lines(file.Path()), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2,\"na", "{\"n\":3}"}))
        << "the cut line stays damaged on its own; the next one reads";
    // 8 bytes for the first line, 10 for the cut one, 1 for the newline that closes it and 8 for
    // the last make 27.
    EXPECT_EQ(std::filesystem::file_size(file.Path()), 27u) << "and no empty line is put in when none was cut";
    std::filesystem::remove_all(folder);
}

}  // namespace
