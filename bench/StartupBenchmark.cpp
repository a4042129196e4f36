// What starting the program costs: a whole process up to the main window on screen (the notice
// accepted at once), a process that answers "--version" and ends before any window (the time
// the system takes to load the program and every library it links), and the main window with
// its sheet built again inside a running program. The processes report their CPU time and
// their peak memory as counters.
// Run: build/default/bench/startup_benchmark

#include "app/MainFrm.h"
#include "app/QuendralApp.h"
#include "app/form/QuendralView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace quendral;

// The folders the program writes to at start (its desktop entry, its profile), kept out of
// the real home of whoever runs this, and no print scheduler to ask.
std::vector<std::string> ChildEnvironment(const QString& home) {
    std::vector<std::string> variables;
    const QByteArray root = home.toLocal8Bit();
    const std::vector<std::pair<std::string, std::string>> own{
        {"HOME", (root + "/home").toStdString()},
        {"XDG_CONFIG_HOME", (root + "/config").toStdString()},
        {"XDG_DATA_HOME", (root + "/data").toStdString()},
        {"XDG_STATE_HOME", (root + "/state").toStdString()},
        {"XDG_CACHE_HOME", (root + "/cache").toStdString()},
        {"CUPS_SERVER", (root + "/no-print-scheduler.sock").toStdString()},
        {"QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toStdString()},
    };
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        const bool replaced = std::any_of(own.begin(), own.end(), [&variable](const auto& pair) {
            return variable.starts_with(pair.first + '=');
        });
        if (!replaced)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : own)
        variables.push_back(name + '=' + value);
    return variables;
}

struct Outcome {
    int status = -1;
    double cpuSeconds = 0;
    long peakKib = 0;
};

Outcome Run(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0)
        return outcome;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    outcome.peakKib = usage.ru_maxrss;
    return outcome;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& command) {
    QTemporaryDir home;
    const std::vector<std::string> environment = ChildEnvironment(home.path());
    double cpu = 0;
    long peak = 0;
    for (auto _ : state) {
        const Outcome outcome = Run(command, environment);
        if (outcome.status != 0) {
            state.SkipWithError("the process did not end with status 0");
            return;
        }
        cpu += outcome.cpuSeconds;
        peak = std::max(peak, outcome.peakKib);
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(cpu * 1000 / static_cast<double>(state.iterations()));
    state.counters["peak_KiB"] = benchmark::Counter(static_cast<double>(peak));
}

// From the start of the process to the main window on screen, the notice answered at once.
void BM_StartToMainWindow(benchmark::State& state) {
    RunProcess(state, {QUENDRAL_STARTUP_PROBE});
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program loaded with every library it links, then gone before any window.
void BM_LoadAndAnswerVersion(benchmark::State& state) {
    RunProcess(state, {QUENDRAL_PROGRAM, "--version"});
}
BENCHMARK(BM_LoadAndAnswerVersion)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window with its sheet, built and shown in a program that is already running, as
// start-up builds it once the notice has been accepted.
void BM_BuildMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        CQuendralApp app;
        CMainFrame frame(app.Printing());
        frame.View()->OnInitialUpdate();
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame)) {
            state.SkipWithError("the window was never exposed");
            return;
        }
    }
}
BENCHMARK(BM_BuildMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
