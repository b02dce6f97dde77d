// SPDX-License-Identifier: GPL-2.0-or-later
// The QR code: medium error correction, so that a phone reads it off a screen across
// the room, at the smallest version that holds the address.
#include "platform/host/party_qr.h"

#include <qrencode.h>

bool PartyMakeQr(const std::string& text, PartyQr& qr) {
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
  if (!code) return false;
  qr.size = code->width;
  qr.modules.resize(size_t(code->width) * code->width);
  for (size_t i = 0; i < qr.modules.size(); ++i) qr.modules[i] = code->data[i] & 1;
  QRcode_free(code);
  return true;
}
