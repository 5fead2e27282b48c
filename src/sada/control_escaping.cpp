/*
 * Passes bytes on to the target buffer one at a time through put, which both overflow and xsputn
 * use, and holds none back, so sync has only the target to flush.
 */
#include "sada/control_escaping.h"

namespace tilvard::sada {

// Bytes from 0x80 up pass unchanged, which keeps UTF-8 text whole. 0x1B becomes \x1B: the high
// half is 1, the low half 11, the digit B.
bool ControlEscapingBuffer::put(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || c == '\n' || c == '\r') {
        return target_->sputc(c) != traits_type::eof();
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char escaped[] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
    return target_->sputn(escaped, sizeof escaped) == sizeof escaped;
}

ControlEscapingBuffer::int_type ControlEscapingBuffer::overflow(int_type c) {
    // An eof argument carries no byte to write, so it counts as success.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    return put(traits_type::to_char_type(c)) ? c : traits_type::eof();
}

std::streamsize ControlEscapingBuffer::xsputn(const char* bytes, std::streamsize count) {
    std::streamsize written = 0;
    while (written < count && put(bytes[written])) {
        ++written;
    }
    return written;
}

int ControlEscapingBuffer::sync() {
    return target_->pubsync();
}

} // namespace tilvard::sada
