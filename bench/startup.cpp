// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program as a player starts it, headless: the time from the start of the
// process to the main menu (a script that closes the welcome notice and ends there),
// and the peak memory of a run through the menu, a Kudora search, a two-player board
// game with one question, and Quit. Each round starts the game from its folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  int exitCode = -1;
  long maxRssKiB = 0;
  double cpuSeconds = 0;   // the game's own, user and system
};

std::string WriteScript(const char* name, const char* text) {
  std::string path = std::string(P_tmpdir) + "/ovatium-bench-" + std::to_string(getpid()) + "-" + name;
  if (FILE* f = std::fopen(path.c_str(), "w")) {
    std::fputs(text, f);
    std::fclose(f);
  }
  return path;
}

// Runs the game headless in its folder with the script; its exit code and peak memory.
Run RunGame(const std::string& script, const std::vector<std::string>& arguments) {
  std::vector<std::string> env = {"OVATIUM_VIDEO=headless", "OVATIUM_AUDIO=none", "OVATIUM_SCRIPT=" + script};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("OVATIUM_", 0) != 0) env.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = std::string(GAME_DIR) + "/ovatium";
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, GAME_DIR);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status;
    rusage usage;
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      run.maxRssKiB = usage.ru_maxrss;
      run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The welcome notice's OK, then the menu waits for input the script does not have: the
// run ends there with the code of a used-up script.
void StartupToMenu(benchmark::State& state) {
  std::string script = WriteScript("menu", "key o\n");
  double cpu = 0;
  for (auto _ : state) {
    Run run = RunGame(script, {"-"});
    if (run.exitCode != 3) {
      state.SkipWithError("the run did not end at the menu");
      break;
    }
    cpu += run.cpuSeconds;
  }
  std::remove(script.c_str());
  if (state.iterations() > 0) state.counters["game_cpu_ms"] = 1000 * cpu / double(state.iterations());
}
BENCHMARK(StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void PeakMemory(benchmark::State& state) {
  std::string script = WriteScript("tour",
                                   "key o\n"           // welcome
                                   "click 250 465\n"   // Kudora
                                   "click 180 457\ntype Frank Sinatra\nkey Enter\n"
                                   "click 450 457\n"            // Next
                                   "click 540 457\n"            // back to the menu
                                   "click 110 465\n"            // Board Game
                                   "key r\nkey 1\nkey o\n"      // one question
                                   "key q\nkey y\n"             // quit the game
                                   "click 530 465\nkey x\n");   // Quit, farewell
  long peak = 0;
  double cpu = 0;
  for (auto _ : state) {
    Run run = RunGame(script, {"-", "2", "m", "o"});
    if (run.exitCode != 0) {
      state.SkipWithError("the run through menu, browser and board did not end with exit code 0");
      break;
    }
    peak = std::max(peak, run.maxRssKiB);
    cpu += run.cpuSeconds;
  }
  std::remove(script.c_str());
  if (state.iterations() > 0) state.counters["game_cpu_ms"] = 1000 * cpu / double(state.iterations());
  state.counters["peak_RSS_MiB"] = double(peak) / 1024.0;
}
BENCHMARK(PeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}   // namespace

BENCHMARK_MAIN();
