// Figures of a process and the processes it started, read from /proc: the
// benchmarks of programs with helper processes (the web view) sum them.
#pragma once

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace benchproc {

// A field of /proc/PID/<file> in KiB ("VmRSS:" of status, "Pss:" of
// smaps_rollup: shared pages split among their users).
inline int64_t MemoryKiB(int64_t pid, const char* file, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string key;
  int64_t value = 0;
  while (in >> key) {
    if (key == field) {
      in >> value;
      return value;
    }
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

// The process and every process below it.
inline void Tree(int64_t pid, std::set<int64_t>& all) {
  if (!all.insert(pid).second) return;
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  int64_t child;
  std::vector<int64_t> list;
  while (children >> child) list.push_back(child);
  for (int64_t c : list) Tree(c, all);
}

// User and system clock ticks a process has used (fields 14 and 15 of
// /proc/PID/stat, counted after the command name in parentheses).
inline int64_t CpuTicks(int64_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> fields;
  std::string field;
  for (size_t i = close + 1; i <= line.size(); ++i) {
    if (i < line.size() && line[i] != ' ') {
      field += line[i];
    } else if (!field.empty()) {
      fields.push_back(field);
      field.clear();
    }
  }
  // The state (field 3) is the first after the name.
  constexpr size_t kUserTime = 14 - 3, kSystemTime = 15 - 3;
  return fields.size() > kSystemTime ? std::stoll(fields[kUserTime]) + std::stoll(fields[kSystemTime]) : 0;
}

}  // namespace benchproc
