#pragma once
// An output file written without newline translation.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::engine {

enum class Durability {
  Buffered,       // ordinary buffering; what is still buffered is lost if the process dies
  EveryWriteKept  // every write reaches the OS at once and survives the process dying
};

class TextSink {
 public:
  TextSink() = default;
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;
  ~TextSink() { close(); }

  enum class Creation {
    Replace,   // an existing file of the name is replaced
    Exclusive  // the file must not exist yet; another writer's file is never opened
  };

  // False (and errorText set) when the file cannot be created; with Exclusive also when a file
  // of that name exists (then alreadyExists is set).
  bool open(const std::filesystem::path& path, Durability durability, std::string* errorText = nullptr,
            Creation creation = Creation::Replace, bool* alreadyExists = nullptr);
  bool isOpen() const { return file_ != nullptr || fd_ >= 0; }
  void write(std::string_view text) {
    // Most writes fit into the mapped window: a plain copy.
    if (window_ && size_ + text.size() <= windowStart_ + kWindowSize) {
      std::memcpy(window_ + (size_ - windowStart_), text.data(), text.size());
      size_ += text.size();
      return;
    }
    if (file_ && durability_ == Durability::Buffered) {
      buffer_.append(text);
      if (buffer_.size() >= kBufferSize) spill();
      return;
    }
    writeSlow(text);
  }
  void line(std::string_view text) {
    write(text);
    write("\n");
  }
  // Hands everything written so far to the OS.
  void flush();
  void close();

  // The file is mapped one window at a time, and the window after it is mapped and made ready
  // for writing on another thread while this one is written. If the process is killed, the file
  // ends with the unwritten rest of those two windows as zero bytes; a regular close cuts them off.
  static constexpr std::size_t kWindowSize = std::size_t{1} << 20;

 private:
  void writeSlow(std::string_view text);
  void spill();  // hands the buffer to the stream
  bool mapNextWindow();
  bool growFileTo(std::size_t length);
  void prepareWindowAfter(std::size_t start);   // starts preparing the window after `start`
  char* takePreparedWindow(std::size_t start);  // the window at `start` if it is ready, or null
  void releaseLateWindows(bool wait);           // unmaps prepared windows that came too late
  void dropPreparedWindows();
  void writeThrough(std::string_view text);

  static constexpr std::size_t kBufferSize = std::size_t{1} << 16;

  std::FILE* file_ = nullptr;
  Durability durability_ = Durability::Buffered;
  std::string buffer_;  // a Buffered file's writes collect here
  // A file mapped into memory: a write is a copy into the OS's page cache, which keeps it
  // even when the process is killed, without a system call per line.
  int fd_ = -1;
  char* window_ = nullptr;  // the mapped part of the file: [windowStart_, windowStart_ + windowSize)
  std::size_t windowStart_ = 0;
  std::size_t size_ = 0;          // bytes written
  std::size_t fileLength_ = 0;    // as this sink last set it
  std::future<char*> preparing_;  // the next window: mapped and faulted in off this thread
  std::size_t preparingStart_ = 0;
  std::vector<std::future<char*>> late_;
};

}  // namespace orvane::engine
