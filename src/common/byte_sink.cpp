#include "common/byte_sink.h"

namespace orvane::common {

void ByteSink::writePending() {
  if (!failed_ && device_->write(pending_) != pending_.size()) failed_ = true;
  pending_.resize(0);  // keeps the block's storage for the next one
}

bool ByteSink::finish() {
  if (device_ && !pending_.isEmpty()) writePending();
  return !failed_;
}

}  // namespace orvane::common
