/*
 * Checks that ByteSink gives the same bytes whether it gathers them in memory or streams them to a
 * QIODevice. It also checks that finish reports a device that refuses them.
 */
#include "common/byte_sink.h"

#include <gtest/gtest.h>
#include <QBuffer>

namespace orvane::common {
namespace {

// Lines of several blocks' worth, some longer than a block.
void WriteLines(ByteSink* out) {
  for (int i = 0; i < 20000; ++i) {
    out->pending().append(QByteArray::number(i)).append(',').append(QByteArray(i % 97, 'x'));
    if (i % 5000 == 0) out->pending().append(QByteArray(300 * 1024, 'y'));
    out->append("\r\n");
  }
}

TEST(ByteSink, WritesThroughTheSameBytesItWouldGather) {
  ByteSink gathered;
  WriteLines(&gathered);
  EXPECT_TRUE(gathered.finish());
  const QByteArray whole = gathered.take();
  ASSERT_GT(whole.size(), 2 * 1024 * 1024);

  QBuffer device;
  ASSERT_TRUE(device.open(QIODevice::WriteOnly));
  ByteSink streamed(&device);
  WriteLines(&streamed);
  // Part of the output has already been written, so fewer bytes than the whole are still pending.
  EXPECT_LT(streamed.pending().size(), whole.size());  // written out on the way
  EXPECT_TRUE(streamed.finish());
  EXPECT_EQ(device.data(), whole);
}

TEST(ByteSink, SaysWhenTheDeviceRefusedBytes) {
  QBuffer device;
  // A read-only buffer refuses writes, so finish must return false.
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  ByteSink out(&device);
  out.append("a");
  EXPECT_FALSE(out.finish());
}

}  // namespace
}  // namespace orvane::common
