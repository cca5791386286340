/*
 * Checks that CodedNumber shows one 32-bit value as four bytes with Byte1 on top. Each byte setter
 * keeps only the low eight bits of its argument and leaves the other bytes alone. The getters read
 * 0 to 255 even when Value is negative.
 */
#include "korcom01/CodedNumber.h"

#include <gtest/gtest.h>

using korcom01::CodedNumber;

TEST(CodedNumber, StartsAtZero) {
  const CodedNumber n;
  EXPECT_EQ(n.Value(), 0);
  EXPECT_EQ(n.Byte1(), 0);
  EXPECT_EQ(n.Byte4(), 0);
}

TEST(CodedNumber, ByteOrderIsTopByteFirst) {
  CodedNumber n;
  n.setValue(0x11223344);
  EXPECT_EQ(n.Byte1(), 17);
  EXPECT_EQ(n.Byte2(), 34);
  EXPECT_EQ(n.Byte3(), 51);
  EXPECT_EQ(n.Byte4(), 68);

  CodedNumber built;
  built.setByte1(17);
  built.setByte2(34);
  built.setByte3(51);
  built.setByte4(68);
  EXPECT_EQ(built.Value(), 0x11223344);
}

TEST(CodedNumber, ByteSettersKeepTheLowBitsAndTheOtherBytes) {
  CodedNumber n;
  n.setValue(0x11223344);
  // 0x1FF keeps 0xFF, -2 keeps 0xFE, and 0x100 clears the byte.
  n.setByte2(0x1FF);
  EXPECT_EQ(n.Value(), 0x11FF3344);
  n.setByte3(-2);
  EXPECT_EQ(n.Value(), 0x11FFFE44);
  n.setByte4(0x100);
  EXPECT_EQ(n.Value(), 0x11FFFE00);

  n.setByte1(-1);
  EXPECT_LT(n.Value(), 0);
  EXPECT_EQ(n.Byte1(), 255);
  EXPECT_EQ(n.Byte2(), 255);
}

TEST(CodedNumber, ByteGettersAreNeverNegative) {
  CodedNumber n;
  n.setValue(-1);
  EXPECT_EQ(n.Byte1(), 255);
  EXPECT_EQ(n.Byte2(), 255);
  EXPECT_EQ(n.Byte3(), 255);
  EXPECT_EQ(n.Byte4(), 255);
}
