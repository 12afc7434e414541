#include "engine/label_index_read.h"

#include <system_error>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

LabelIndexRead::LabelIndexRead(const fs::path& scenarioDir, std::size_t keptBudget, bool parallel)
    : budget_(keptBudget) {
  try {
    for (fs::recursive_directory_iterator walk(scenarioDir), end; walk != end; ++walk) {
      std::error_code typeError;
      if (!walk->is_regular_file(typeError)) continue;
      if (lowerWide(walk->path().extension().string()) != ".ks") continue;
      files_.push_back(walk->path());
    }
  } catch (...) {
    listingFailure_ = std::current_exception();
    files_.clear();
  }
  reads_.resize(files_.size());
  if (!parallel || files_.size() < 2) return;
  try {
    other_ = std::thread([this] {
      try {
        readFiles();
      } catch (...) {
        otherReadFailure_ = std::current_exception();
        failed_ = true;
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the caller reads every file.
  }
}

LabelIndexRead::~LabelIndexRead() {
  failed_ = true;  // a reader still running stops after its file
  if (other_.joinable()) other_.join();
}

void LabelIndexRead::read(std::size_t i, std::string& buffer) {
  // Every file here is read again by the main pass: each goes into a buffer of its own, kept
  // for it as long as the budget lasts. Which files are kept changes only what is read twice.
  const bool tryKeep = budget_.load() > 0;
  std::string own;
  FileRead& file = reads_[i];
  file.read = ReadLabelsAndMacros(files_[i], tryKeep ? &own : &buffer);
  if (!tryKeep || !file.read.macros.opened || !file.read.bufferHoldsWholeText) return;
  for (std::size_t left = budget_.load(); own.capacity() <= left;) {
    if (budget_.compare_exchange_weak(left, left - own.capacity())) {
      file.kept = std::move(own);
      return;
    }
  }
}

void LabelIndexRead::readFiles() {
  std::string buffer;
  for (std::size_t i = next_++; i < files_.size() && !failed_; i = next_++) read(i, buffer);
}

void LabelIndexRead::finishInto(ScanContext& ctx) {
  try {
    readFiles();
  } catch (...) {
    readFailure_ = std::current_exception();
    failed_ = true;
  }
  if (other_.joinable()) other_.join();
  if (listingFailure_) std::rethrow_exception(listingFailure_);
  if (readFailure_) std::rethrow_exception(readFailure_);
  if (otherReadFailure_) std::rethrow_exception(otherReadFailure_);
  ctx.keptBudget = budget_.load();
  for (std::size_t i = 0; i < files_.size(); ++i) {
    FileRead& file = reads_[i];
    const std::string key = files_[i].string();
    if (file.kept) ctx.keptTexts[key] = {std::move(*file.kept), file.read.damage};
    ctx.labelIndex[lowerWide(key)] = std::move(file.read.labels);
    ctx.macroReads[key] = std::move(file.read.macros);
  }
  ctx.logLine("[V10] シナリオラベル索引作成: " + std::to_string(ctx.labelIndex.size()) + " ファイル");
}

}  // namespace orvane::engine
