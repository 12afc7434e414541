#pragma once
// One run at a time per project folder. The window starts one scan at a time, but a scan from
// the command line (or a second window) may start on the same folder meanwhile; both share the
// diagnostic log and may delete files the other is looking at, so the later run waits for the
// earlier one to end. The lock belongs to the process's open folder and ends with it, so a run
// that is killed never leaves the folder locked.
#include <filesystem>
#include <functional>

namespace orvane::engine {

class ProjectRunLock {
 public:
  // Takes the lock on `root`, calling `waiting` once first when another run holds it. Where
  // the folder cannot be locked (a platform or file system without the means), runs proceed
  // side by side: their reports still get names of their own.
  ProjectRunLock(const std::filesystem::path& root, const std::function<void()>& waiting);
  ~ProjectRunLock();
  ProjectRunLock(const ProjectRunLock&) = delete;
  ProjectRunLock& operator=(const ProjectRunLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace orvane::engine
