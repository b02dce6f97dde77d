// SPDX-License-Identifier: GPL-2.0-or-later
// The random player: runs the game headless, again and again, each time with a seeded
// random command line, settings and input script, and fails on any exit code but 0
// (the player chose Quit) and 3 (the script was used up), any sanitizer report, any run
// over its time bound, a recording whose header lies, and any main menu that differs
// from the first one drawn. Run k of a session uses seed FIRST+k, so any failure can be
// run again alone with --seed and --runs 1.
//
// Usage: random_player --game DIR [--scratch DIR] [--seconds N] [--runs N] [--seed N]
//                      [--jobs N] [--lines N] [--bound N] [--keep]
// The defaults of --seconds, --seed and --jobs come from RANDOM_PLAY_SECONDS (60),
// RANDOM_PLAY_SEED (1) and RANDOM_PLAY_JOBS (2).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "random_script.h"
#include "run_checks.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  fs::path game;
  fs::path scratch = "random-play";
  double seconds = 60;
  long runs = 0;   // 0: as many as fit in the seconds
  uint64_t seed = 1;
  int jobs = 2;
  int lines = 1000;
  double bound = 180;   // seconds a run may take: the longest seen took 6 alone, 19 on a busy machine
  bool keep = false;    // every run's folder stays, not only those of failures
};

struct Running {
  pid_t pid = 0;
  RunPlan plan;
  fs::path dir;
  Clock::time_point start;
  bool overTime = false;
  bool stopped = false;   // ended by us on a stop request: nothing to judge
};

struct Tally {
  long runs = 0, quit = 0, scriptEnded = 0, menus = 0, failures = 0;
  double longest = 0;   // seconds
  uint64_t longestSeed = 0;
};

volatile sig_atomic_t stopRequested = 0;

void OnStop(int) { stopRequested = 1; }

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  if (const char* v = Env("RANDOM_PLAY_SECONDS")) o.seconds = std::atof(v);
  if (const char* v = Env("RANDOM_PLAY_SEED")) o.seed = std::strtoull(v, nullptr, 10);
  if (const char* v = Env("RANDOM_PLAY_JOBS")) o.jobs = std::atoi(v);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--keep") {
      o.keep = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    if (a == "--game") o.game = v;
    else if (a == "--scratch") o.scratch = v;
    else if (a == "--seconds") o.seconds = std::atof(v);
    else if (a == "--runs") o.runs = std::atol(v);
    else if (a == "--seed") o.seed = std::strtoull(v, nullptr, 10);
    else if (a == "--jobs") o.jobs = std::atoi(v);
    else if (a == "--lines") o.lines = std::atoi(v);
    else if (a == "--bound") o.bound = std::atof(v);
    else return false;
  }
  if (o.jobs < 1) o.jobs = 1;
  if (o.lines < 1) o.lines = 1;
  return !o.game.empty();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Everything a run's process gets besides the inherited environment.
std::vector<std::string> Settings(const RunPlan& plan, const fs::path& dir) {
  std::vector<std::string> env = {
      "OVATIUM_VIDEO=headless",
      "OVATIUM_SCRIPT=" + (dir / "input.script").string(),
      "OVATIUM_SNAPSHOTS=" + dir.string(),
      "OVATIUM_AUDIO=" + (plan.recording ? "wav:" + (dir / "rec.wav").string() : std::string("none")),
  };
  env.insert(env.end(), plan.env.begin(), plan.env.end());
  return env;
}

// The command that runs it again by hand, from a shell.
std::string AgainCommand(const Options& o, const RunPlan& plan, const fs::path& dir) {
  std::string cmd = "cd " + Quoted(o.game.string()) + " && env";
  for (const auto& kv : Settings(plan, dir)) cmd += " " + Quoted(kv);
  cmd += " ./ovatium";
  for (const auto& a : plan.args) cmd += " " + Quoted(a);
  return cmd;
}

pid_t Start(const Options& o, const RunPlan& plan, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "input.script", std::ios::binary) << plan.script;
  std::vector<std::string> env = Settings(plan, dir);
  std::string program = (o.game / "ovatium").string();
  std::vector<std::string> args = plan.args;
  std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
  pid_t pid = fork();
  if (pid != 0) return pid;
  // Its own process group: a run over its bound goes with whatever it started.
  setpgid(0, 0);
  int o1 = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int e1 = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int in = open("/dev/null", O_RDONLY);
  if (o1 < 0 || e1 < 0 || in < 0 || chdir(o.game.c_str()) != 0) _exit(127);
  dup2(in, 0);
  dup2(o1, 1);
  dup2(e1, 2);
  for (const char* name : {"OVATIUM_MOUSE", "OVATIUM_CLOCK", "OVATIUM_SCALE", "OVATIUM_FULLSCREEN"})
    unsetenv(name);
  // The sanitizers stop at their first report, and leaks count.
  setenv("ASAN_OPTIONS", "halt_on_error=1:abort_on_error=0:detect_leaks=1", 0);
  setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 0);
  for (auto& kv : env) putenv(kv.data());
  std::vector<char*> argv = {program.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// What went wrong with a finished run; empty when nothing did.
std::string Judge(const Running& r, int status, const test_support::IndexedImage& menu, Tally& tally) {
  if (r.overTime) return "the run went over its time bound";
  if (WIFSIGNALED(status)) return "the game was ended by signal " + std::to_string(WTERMSIG(status));
  int code = WEXITSTATUS(status);
  std::string fault = OutputFault(code, ReadAll(r.dir / "stderr.txt"));
  if (code != 0 && code != 3)
    return "exit code " + std::to_string(code) + (fault.empty() ? "" : ", " + fault);
  if (!fault.empty()) return fault;
  (code == 0 ? tally.quit : tally.scriptEnded)++;
  if (r.plan.recording) {
    std::string wav = WavFault((r.dir / "rec.wav").string());
    if (!wav.empty()) return wav;
  }
  for (int n = 1; n <= r.plan.snapshots; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "snap-%04d.png", n);
    fs::path shot = r.dir / name;
    if (!fs::exists(shot)) {
      // A run that ended by Quit never reached its later snapshots.
      if (code == 0) break;
      return std::string("no snapshot ") + name;
    }
    test_support::IndexedImage image;
    if (!test_support::ReadIndexedPng(shot.string(), image))
      return std::string("cannot read the snapshot ") + name;
    std::string how;
    MenuMatch m = CompareWithMenu(menu, image, !r.plan.mouse, how);
    if (m == MenuMatch::Differs) return std::string(name) + ": " + how;
    if (m == MenuMatch::Same) tally.menus++;
  }
  return "";
}

void Report(const Options& o, const Running& r, const std::string& fault) {
  std::printf("random_play: FAIL seed %llu: %s\n", static_cast<unsigned long long>(r.plan.seed),
              fault.c_str());
  std::printf("  kept in %s\n", r.dir.c_str());
  std::string again = AgainCommand(o, r.plan, r.dir);
  std::printf("  again:  %s\n", again.c_str());
  std::ofstream(r.dir / "again.sh") << "#!/bin/sh\n" << again << "\n";
  std::istringstream err(ReadAll(r.dir / "stderr.txt"));
  std::string line;
  for (int n = 0; n < 12 && std::getline(err, line); ++n) std::printf("  | %s\n", line.c_str());
  std::fflush(stdout);
}

// The first main menu, drawn by a run that only answers the welcome.
bool MenuReference(const Options& o, test_support::IndexedImage& menu) {
  RunPlan plan;
  plan.args = {"-"};
  plan.script = "click 320 442\nsnap menu.png\n";
  fs::path dir = o.scratch / "reference";
  pid_t pid = Start(o, plan, dir);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 3 ||
      !test_support::ReadIndexedPng((dir / "menu.png").string(), menu)) {
    std::printf("random_play: the reference run did not reach the main menu (folder %s)\n", dir.c_str());
    return false;
  }
  fs::remove_all(dir);
  return true;
}

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}   // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(
        stderr,
        "usage: random_player --game DIR [--scratch DIR] [--seconds N] [--runs N] [--seed N] [--jobs N] "
        "[--lines N] [--bound N] [--keep]\n");
    return 2;
  }
  o.game = fs::absolute(o.game);
  o.scratch = fs::absolute(o.scratch);
  fs::create_directories(o.scratch);
  signal(SIGINT, OnStop);
  signal(SIGTERM, OnStop);

  test_support::IndexedImage menu;
  if (!MenuReference(o, menu)) return 1;

  Clock::time_point began = Clock::now(), lastNews = began;
  std::vector<Running> running;
  Tally tally;
  uint64_t nextSeed = o.seed;
  for (;;) {
    bool mayStart = !stopRequested && Since(began) < o.seconds && (o.runs == 0 || tally.runs < o.runs);
    while (mayStart && static_cast<int>(running.size()) < o.jobs && (o.runs == 0 || tally.runs < o.runs)) {
      Running r;
      r.plan = MakeRunPlan(nextSeed++, o.lines);
      r.dir = o.scratch / ("seed-" + std::to_string(r.plan.seed));
      r.start = Clock::now();
      r.pid = Start(o, r.plan, r.dir);
      running.push_back(r);
      tally.runs++;
    }
    if (running.empty()) break;
    int status = 0;
    pid_t done = waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      for (size_t i = 0; i < running.size(); ++i) {
        if (running[i].pid != done) continue;
        Running r = running[i];
        running.erase(running.begin() + static_cast<long>(i));
        kill(-r.pid, SIGKILL);   // whatever it started and left behind
        if (Since(r.start) > tally.longest) {
          tally.longest = Since(r.start);
          tally.longestSeed = r.plan.seed;
        }
        std::string fault = r.stopped ? "" : Judge(r, status, menu, tally);
        if (fault.empty()) {
          if (!o.keep) fs::remove_all(r.dir);
        } else {
          tally.failures++;
          Report(o, r, fault);
        }
        break;
      }
      continue;
    }
    for (Running& r : running) {
      if (r.overTime || r.stopped) continue;
      if (stopRequested) {
        r.stopped = true;
        kill(-r.pid, SIGKILL);
      } else if (Since(r.start) > o.bound) {
        r.overTime = true;
        kill(-r.pid, SIGKILL);
      }
    }
    if (Since(lastNews) >= 60) {
      lastNews = Clock::now();
      std::printf("random_play: %ld runs in %.0f s, %ld failures so far\n", tally.runs, Since(began),
                  tally.failures);
      std::fflush(stdout);
    }
    usleep(10000);
  }
  std::printf(
      "random_play: %ld runs in %.0f s (seeds %llu to %llu): %ld ended by Quit, %ld by the end of their "
      "script; %ld main menus checked; longest run %.1f s (seed %llu); %ld failures%s\n",
      tally.runs, Since(began), static_cast<unsigned long long>(o.seed),
      static_cast<unsigned long long>(nextSeed - 1), tally.quit, tally.scriptEnded, tally.menus,
      tally.longest, static_cast<unsigned long long>(tally.longestSeed), tally.failures,
      stopRequested ? " (stopped early)" : "");
  return tally.failures == 0 ? 0 : 1;
}
