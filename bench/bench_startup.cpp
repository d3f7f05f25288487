// Start-up: from process launch to the first frame of the first scene. The
// client is started with --seconds 0 (it stops after its first frame and says
// so on its log); the time runs from the launch to that line, so tearing down
// (closing the sound device, freeing the scene) is not counted. Beside it, in
// the same run, an empty SDL program that opens a window of the same size,
// shows one cleared frame and says so, started and timed the same way; the
// ratio is what the client's own start-up adds to what any SDL program pays.
//
// With no display both run on SDL's offscreen "dummy" video driver, so the
// client opens its window there too rather than running headless.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kEmptyProgramFlag = "--empty-sdl-program";

int emptySdlProgram() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1364, 768, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (r) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        std::fputs("first frame shown\n", stderr);
        std::fflush(stderr);
        SDL_DestroyRenderer(r);
    }
    if (w) SDL_DestroyWindow(w);
    SDL_Quit();
    return r ? 0 : 1;
}

fs::path self() { return fs::read_symlink("/proc/self/exe"); }

// <build>/bench/bench_startup -> <build>/src/gamecenter, unless GC_GAMECENTER names one.
fs::path client() {
    if (const char* named = std::getenv("GC_GAMECENTER"); named && *named) return named;
    return self().parent_path().parent_path() / "src" / "gamecenter";
}

// Runs a program to its end; the seconds from its launch until its error
// output first holds marker, or a negative value when it never did or failed.
// peakKb receives the program's highest resident memory.
double secondsToMarker(const std::vector<std::string>& args, const std::string& marker, long& peakKb) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return -1;
    }
    double seconds = -1;
    std::string seen;
    char buf[4096];
    ssize_t n;
    // Read to the end either way, so the program never blocks on a full pipe.
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) {
        if (seconds >= 0) continue;
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find(marker) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    peakKb = usage.ru_maxrss;
    return seconds;
}

// Also reports the highest resident memory a run reached (the client's is
// that of its login scene, where it stops).
void run(benchmark::State& state, const std::vector<std::string>& args, const std::string& marker) {
    long peakKb = 0;
    for (auto _ : state) {
        long kb = 0;
        double s = secondsToMarker(args, marker, kb);
        if (s < 0) {
            state.SkipWithError(("no \"" + marker + "\" from a clean run of " + args[0]).c_str());
            return;
        }
        state.SetIterationTime(s);
        peakKb = std::max(peakKb, kb);
    }
    state.counters["peak resident MB"] = static_cast<double>(peakKb) / 1024;
}

void BM_EmptySdlProgram(benchmark::State& state) {
    run(state, {self().string(), kEmptyProgramFlag}, "first frame shown");
}
BENCHMARK(BM_EmptySdlProgram)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_ClientToFirstFrame(benchmark::State& state) {
    const fs::path bin = client();
    if (!fs::exists(bin)) {
        state.SkipWithError(("no client at " + bin.string()).c_str());
        return;
    }
    const fs::path data = fs::temp_directory_path() / ("gc_bench_startup_" + std::to_string(::getpid()));
    run(state, {bin.string(), "--fast", "--seconds", "0", "--data", data.string()}, "gamecenter: stopped after");
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_ClientToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kEmptyProgramFlag) == 0) return emptySdlProgram();
    // The same display for both: a real one when there is one, else SDL's offscreen driver.
    const char* display = std::getenv("DISPLAY");
    if (!(display && *display) && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
