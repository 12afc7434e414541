#include "engine/text_sink.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#define ORVANE_MAPPED_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace orvane::engine {
bool TextSink::open(const std::filesystem::path& path, Durability durability, std::string* errorText, Creation creation,
                    bool* alreadyExists) {
  close();
  durability_ = durability;
  const bool exclusive = creation == Creation::Exclusive;
  if (alreadyExists) *alreadyExists = false;
  const auto failed = [&] {
    if (errorText) *errorText = std::strerror(errno);
    if (alreadyExists) *alreadyExists = errno == EEXIST;
    return false;
  };
#ifdef ORVANE_MAPPED_FILES
  if (durability == Durability::EveryWriteKept) {
    // A mapped file shared with another writer could be cut short under our feet (SIGBUS), so
    // a mapped file is always one this sink created.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | (exclusive ? O_EXCL : O_TRUNC) | O_CLOEXEC, 0644);
    if (fd_ < 0) return failed();
    return true;
  }
#endif
#ifdef _WIN32
  file_ = _wfopen(path.c_str(), exclusive ? L"wbx" : L"wb");
#else
  file_ = std::fopen(path.c_str(), exclusive ? "wbx" : "wb");
#endif
  if (!file_) return failed();
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  if (durability == Durability::Buffered) buffer_.reserve(kBufferSize + 4096);
  return true;
}

#ifdef ORVANE_MAPPED_FILES
namespace {

// Maps the window of `fd` at `start` (inside the file) ready for writing; null when that fails.
char* MapWindow(int fd, std::size_t start) {
  void* p = ::mmap(nullptr, TextSink::kWindowSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(start));
  if (p == MAP_FAILED) return nullptr;
#ifdef MADV_POPULATE_WRITE
  // Prepares the whole window for writing in one call; otherwise the first write to each
  // page traps into the kernel. Older kernels refuse the advice and simply fault per page.
  ::madvise(p, TextSink::kWindowSize, MADV_POPULATE_WRITE);
#endif
  return static_cast<char*>(p);
}

}  // namespace
#endif

// Only this thread changes the file's length, and only ever grows it while windows are mapped:
// a mapped page past the end would be lost.
bool TextSink::growFileTo(std::size_t length) {
#ifdef ORVANE_MAPPED_FILES
  if (length <= fileLength_) return true;
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) return false;
  fileLength_ = length;
  return true;
#else
  (void)length;
  return false;
#endif
}

void TextSink::prepareWindowAfter(std::size_t start) {
#ifdef ORVANE_MAPPED_FILES
  const std::size_t next = start + kWindowSize;
  if (!growFileTo(next + kWindowSize)) return;
  try {
    preparing_ = std::async(std::launch::async, [fd = fd_, next] { return MapWindow(fd, next); });
    preparingStart_ = next;
  } catch (const std::system_error&) {
    preparing_ = {};  // no thread to be had: the next window is mapped when it is reached
  }
#else
  (void)start;
#endif
}

char* TextSink::takePreparedWindow(std::size_t start) {
  if (!preparing_.valid()) return nullptr;
  // A window not ready yet is not waited for (on a busy machine its thread may not have run):
  // this thread maps the window itself and the late one is unmapped once it is done.
  if (preparingStart_ == start && preparing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    return preparing_.get();
  late_.push_back(std::move(preparing_));
  releaseLateWindows(false);
  return nullptr;
}

void TextSink::releaseLateWindows(bool wait) {
  for (auto it = late_.begin(); it != late_.end();) {
    if (!wait && it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
#ifdef ORVANE_MAPPED_FILES
    if (char* window = it->get()) ::munmap(window, kWindowSize);
#endif
    it = late_.erase(it);
  }
}

void TextSink::dropPreparedWindows() {
  if (preparing_.valid()) late_.push_back(std::move(preparing_));
  releaseLateWindows(true);
}

bool TextSink::mapNextWindow() {
#ifdef ORVANE_MAPPED_FILES
  if (window_) ::munmap(window_, kWindowSize);
  window_ = nullptr;
  windowStart_ = size_ - size_ % kWindowSize;
  window_ = takePreparedWindow(windowStart_);
  if (!window_ && growFileTo(windowStart_ + kWindowSize)) window_ = MapWindow(fd_, windowStart_);
  if (!window_) return false;
  prepareWindowAfter(windowStart_);
  return true;
#else
  return false;
#endif
}

void TextSink::writeThrough(std::string_view text) {
#ifdef ORVANE_MAPPED_FILES
  // No mapping to be had (address space, a full disk): write with a system call instead.
  if (window_) ::munmap(window_, kWindowSize);
  window_ = nullptr;
  dropPreparedWindows();
  if (::ftruncate(fd_, static_cast<off_t>(size_)) == 0 &&
      ::pwrite(fd_, text.data(), text.size(), static_cast<off_t>(size_)) == static_cast<ssize_t>(text.size())) {
    size_ += text.size();
  }
  fileLength_ = size_;
#else
  (void)text;
#endif
}

void TextSink::writeSlow(std::string_view text) {
  if (text.empty()) return;
  if (fd_ >= 0) {
    while (!text.empty()) {
      if (!window_ || size_ >= windowStart_ + kWindowSize) {
        if (!mapNextWindow()) {
          writeThrough(text);
          return;
        }
      }
      const std::size_t room = windowStart_ + kWindowSize - size_;
      const std::size_t n = text.size() < room ? text.size() : room;
      std::memcpy(window_ + (size_ - windowStart_), text.data(), n);
      size_ += n;
      text.remove_prefix(n);
    }
    return;
  }
  if (file_) {
    std::fwrite(text.data(), 1, text.size(), file_);
    if (durability_ == Durability::EveryWriteKept) std::fflush(file_);
  }
}

void TextSink::spill() {
  if (file_ && !buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  buffer_.clear();
}

void TextSink::flush() {
  spill();
  if (file_) std::fflush(file_);
}

void TextSink::close() {
#ifdef ORVANE_MAPPED_FILES
  if (fd_ >= 0) {
    if (window_) ::munmap(window_, kWindowSize);
    window_ = nullptr;
    dropPreparedWindows();  // before the file is cut to its text
    if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
      // The text is complete; only zero bytes after it could remain.
    }
    ::close(fd_);
    fd_ = -1;
    size_ = 0;
    windowStart_ = 0;
    fileLength_ = 0;
  }
#endif
  if (file_) {
    spill();
    std::fclose(file_);
    file_ = nullptr;
  }
  buffer_.clear();
}

}  // namespace orvane::engine
