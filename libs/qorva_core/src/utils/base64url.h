#pragma once

#include <QByteArray>

#include <optional>

namespace qorva {

// RFC 4648 URL-safe alphabet ('-' and '_'), padded with '=' to a multiple of four.
QByteArray base64UrlEncode(const QByteArray& bytes);

// Accepts the URL-safe and the standard alphabet; requires padding (length a multiple of
// four) and allows no white space inside. nullopt on any fault.
std::optional<QByteArray> base64UrlDecode(const QByteArray& text);

} // namespace qorva
