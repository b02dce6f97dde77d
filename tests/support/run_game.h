// SPDX-License-Identifier: GPL-2.0-or-later
// Runs the game as a separate process, headless, with an input script, and gathers
// what it printed and its exit code. Shared by the tests of every area.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace test_support {

struct GameRun {
  int exitCode = -1;
  std::string out;   // standard output
  std::string err;   // standard error
};

// A scratch folder holding a copy of the game's folder (program, pictures, songs, lists).
inline std::filesystem::path CopyGameFolder(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("ovatium-test-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(GAME_DIR))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir;
}

// Runs `program` (default: the game in dir) in dir with the script, extra environment
// settings ("NAME=value") and arguments.
inline GameRun RunGame(const std::filesystem::path& dir, const std::string& script,
                       const std::vector<std::string>& env = {}, const std::vector<std::string>& args = {}) {
  namespace fs = std::filesystem;
  fs::path scriptPath = dir / "input.script";
  std::ofstream(scriptPath) << script;
  fs::path outPath = dir / "stdout.txt", errPath = dir / "stderr.txt";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::FILE* o = std::freopen(outPath.c_str(), "w", stdout);
    std::FILE* e = std::freopen(errPath.c_str(), "w", stderr);
    (void)o;
    (void)e;
    setenv("OVATIUM_VIDEO", "headless", 1);
    setenv("OVATIUM_SCRIPT", scriptPath.c_str(), 1);
    setenv("OVATIUM_SNAPSHOTS", dir.c_str(), 1);
    setenv("OVATIUM_AUDIO", "none", 1);
    for (const auto& kv : env) putenv(strdup(kv.c_str()));
    std::vector<char*> argv;
    std::string program = (dir / "ovatium").string();
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  GameRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}   // namespace test_support
