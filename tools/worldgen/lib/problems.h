#pragma once
// A problem found while reading world sources or checking a data folder: where, and what.
#include <mutex>
#include <string>
#include <vector>

namespace worldgen {

struct Problem {
  std::string file;  // path relative to the folder read, '/' separated
  int line = 0;      // 1-based; 0 when the problem concerns the whole file
  std::string message;
};

// "file:line: message" (or "file: message" without a line).
std::string FormatProblem(const Problem& p);

// Collects problems in the order they are found; Add may be called from several threads.
class ProblemList {
 public:
  // Records one problem.
  void Add(std::string file, int line, std::string message) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back({std::move(file), line, std::move(message)});
  }
  // Whether nothing was recorded; how many were; all of them in order.
  bool Empty() const { return items_.empty(); }
  size_t Size() const { return items_.size(); }
  const std::vector<Problem>& Items() const { return items_; }

 private:
  std::mutex mutex_;
  std::vector<Problem> items_;
};

}  // namespace worldgen
