#pragma once

#include <QtGlobal>

namespace korcom01 {

// Four byte-sized codes packed in one 32-bit value: Byte1 is the top byte, Byte4 the low byte.
// Byte setters keep the low 8 bits of their argument; byte getters answer 0 to 255.
class CodedNumber {
 public:
  qint16 Byte1() const { return byteAt(24); }
  void setByte1(qint16 value) { setByteAt(24, value); }
  qint16 Byte2() const { return byteAt(16); }
  void setByte2(qint16 value) { setByteAt(16, value); }
  qint16 Byte3() const { return byteAt(8); }
  void setByte3(qint16 value) { setByteAt(8, value); }
  qint16 Byte4() const { return byteAt(0); }
  void setByte4(qint16 value) { setByteAt(0, value); }

  qint32 Value() const { return qint32(mValue); }
  void setValue(qint32 value) { mValue = quint32(value); }

 private:
  qint16 byteAt(int shift) const { return qint16((mValue >> shift) & 0xFFu); }
  void setByteAt(int shift, qint16 value) {
    mValue = (mValue & ~(0xFFu << shift)) | ((quint32(value) & 0xFFu) << shift);
  }

  quint32 mValue = 0;
};

}  // namespace korcom01
