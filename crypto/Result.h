#pragma once

// A value or the reason there is none. The cryptography throws nothing: every call that can
// fail for a reason the caller must tell the user hands the reason back in one of these.

#include <optional>
#include <utility>

namespace quendral::crypto {

template <class T, class E> class [[nodiscard]] Result {
public:
    // Implicit both ways so that a function simply returns its value or its reason.
    Result(T value) : m_value(std::move(value)) {}
    Result(E error) : m_error(std::move(error)) {}

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    T& Value() & { return *m_value; }
    const T& Value() const& { return *m_value; }
    T&& Value() && { return std::move(*m_value); }

    // Only meaningful when not Ok().
    E Error() const { return m_error; }

private:
    std::optional<T> m_value;
    E m_error{};
};

} // namespace quendral::crypto
