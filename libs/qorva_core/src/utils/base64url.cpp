/*
 * Encodes bytes as URL-safe Base64 and decodes strictly, checking length, characters and padding
 * before Qt converts the text.
 */
#include "utils/base64url.h"

namespace qorva {

QByteArray base64UrlEncode(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding);
}

std::optional<QByteArray> base64UrlDecode(const QByteArray& text) {
    // "QQ==" passes, but "QQ" without its padding does not.
    if (text.size() % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '+' || c == '/';
        // Once a sign is counted, a later letter fails the test below, so "Q=Q=" is rejected.
        if (c == '=') {
            ++padding;
            continue;
        }
        // Padding only at the very end, at most two signs.
        if (!alpha || padding > 0)
            return std::nullopt;
    }
    if (padding > 2)
        return std::nullopt;
    QByteArray standard = text;
    // Qt's default decoding expects the standard alphabet.
    standard.replace('-', '+').replace('_', '/');
    auto result = QByteArray::fromBase64Encoding(standard, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return result.decoded;
}

} // namespace qorva
