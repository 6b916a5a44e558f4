#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fresh_process.h"

extern char** environ;

namespace bench {

namespace {

struct Fresh {
    const char* name;
    void (*run)(benchmark::State&);
    Shape shape;
};
std::vector<Fresh>& FreshOnes() {
    static std::vector<Fresh> fresh;
    return fresh;
}

constexpr const char* kFreshFlag = "--fresh-process=";  ///< NAME:WIDTH, this program's own, given to its re-runs

/// As the library's own console display: in colour on a terminal only.
benchmark::ConsoleReporter::OutputOptions Options() {
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;
}

/// The table of the re-run goes on under the whole suite's: no context again, no header, the names as wide.
class RowsOnly : public benchmark::ConsoleReporter {
public:
    explicit RowsOnly(size_t width) : ConsoleReporter(Options()), width_(width) {}
    bool ReportContext(const Context& context) override {
        name_field_width_ = std::max(width_, context.name_field_width);
        printed_header_ = true;
        return true;
    }

private:
    size_t width_;
};

/// Remembers how wide the suite's name column is, for the re-runs to match. What the library says before the suite
/// starts is held back: with only fresh-process benchmarks picked, it says that nothing matched.
class Remembering : public benchmark::ConsoleReporter {
public:
    Remembering() : ConsoleReporter(Options()) { SetErrorStream(&held); }
    bool ReportContext(const Context& context) override {
        width = context.name_field_width;
        std::fputs(held.str().c_str(), stderr);
        SetErrorStream(&std::cerr);
        return ConsoleReporter::ReportContext(context);
    }
    std::ostringstream held;
    size_t width = 0;  ///< 0 until the suite has started
};

/// Whether the suite's filter picks `name` (a leading '-' picks what does not match).
bool Picked(const std::string& filter, const std::string& name) {
    if (filter.empty() || filter == "." || filter == "all") return true;
    bool negative = filter[0] == '-';
    bool found = std::regex_search(name, std::regex(negative ? filter.substr(1) : filter));
    return found != negative;
}

bool IsConsoleDisplay(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg.rfind("--benchmark_format=", 0) == 0 && arg != "--benchmark_format=console") return false;
    return true;
}

/// Runs this program again for one benchmark, with the suite's own flags but its filter and output file: the others
/// are registered there too, but only that one runs. The exit status of the re-run.
int RunAgain(const std::vector<std::string>& args, const Fresh& fresh, size_t width) {
    std::vector<std::string> again = {"/proc/self/exe"};
    for (size_t i = 1; i < args.size(); ++i)
        if (args[i].rfind("--benchmark_filter=", 0) != 0 && args[i].rfind("--benchmark_out", 0) != 0)
            again.push_back(args[i]);
    again.push_back(std::string(kFreshFlag) + fresh.name + ":" + std::to_string(width));
    again.push_back(std::string("--benchmark_filter=^") + fresh.name + "(/|$)");  // none of the suite's others
    std::vector<char*> argv;
    for (std::string& arg : again) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench: cannot start a fresh process for %s\n", fresh.name);
        return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

bool InFreshProcess(const char* name, void (*run)(benchmark::State&), Shape shape) {
    FreshOnes().push_back({name, run, std::move(shape)});
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    // A re-run for one benchmark that needs a fresh process: of those, only that one is registered.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], bench::kFreshFlag, std::strlen(bench::kFreshFlag)) != 0) continue;
        std::string wanted = argv[i] + std::strlen(bench::kFreshFlag);
        size_t width = 0;
        if (size_t colon = wanted.find(':'); colon != std::string::npos) {
            width = std::strtoul(wanted.c_str() + colon + 1, nullptr, 10);
            wanted.resize(colon);
        }
        std::copy(argv + i + 1, argv + argc + 1, argv + i);  // the flag is this program's, not the library's
        --argc;
        for (const bench::Fresh& fresh : bench::FreshOnes())
            if (wanted == fresh.name) fresh.shape(*benchmark::RegisterBenchmark(fresh.name, fresh.run));
        benchmark::Initialize(&argc, argv);
        bench::RowsOnly rows(width);
        size_t ran = width > 0 && bench::IsConsoleDisplay(args) ? benchmark::RunSpecifiedBenchmarks(&rows)
                                                                : benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return ran == 1 ? 0 : 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string filter = benchmark::GetBenchmarkFilter();
    std::vector<const bench::Fresh*> fresh;
    for (const bench::Fresh& one : bench::FreshOnes())
        if (bench::Picked(filter, one.name)) fresh.push_back(&one);
    bench::Remembering remembering;
    size_t ran = bench::IsConsoleDisplay(args) ? benchmark::RunSpecifiedBenchmarks(&remembering)
                                               : benchmark::RunSpecifiedBenchmarks();
    if (ran == 0 && fresh.empty()) std::fputs(remembering.held.str().c_str(), stderr);
    benchmark::Shutdown();
    int failed = 0;
    for (const bench::Fresh* one : fresh) failed |= bench::RunAgain(args, *one, remembering.width);
    return failed;
}
