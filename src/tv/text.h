// "text n": a text of at most n bytes of the PC character set (CP437).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

// Common base so dialogs can load and read back any text field of a record.
class TextBase {
public:
    std::string_view view() const { return value_; }
    const std::string& str() const { return value_; }
    std::size_t size() const { return value_.size(); }
    bool empty() const { return value_.empty(); }
    std::size_t capacity() const { return capacity_; }

    // Keeps the first capacity() bytes of a longer value.
    void assign(std::string_view s) { value_.assign(s.substr(0, capacity_)); }

    friend bool operator==(const TextBase& a, std::string_view b) { return a.value_ == b; }

protected:
    explicit TextBase(std::size_t capacity) : capacity_(capacity) {}
    TextBase(const TextBase&) = default;
    TextBase& operator=(const TextBase& other) {
        assign(other.value_);
        return *this;
    }
    ~TextBase() = default;

private:
    std::size_t capacity_;
    std::string value_;
};

template <std::size_t N> class Text : public TextBase {
public:
    static constexpr std::size_t maxLength = N;
    Text() : TextBase(N) {}
    Text(std::string_view s) : TextBase(N) { assign(s); } // NOLINT(google-explicit-constructor)
    Text(const char* s) : Text(std::string_view(s)) {}    // NOLINT(google-explicit-constructor)
    Text(const Text&) = default;
    Text& operator=(const Text&) = default;
    Text& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    Text& operator=(const char* s) { return *this = std::string_view(s); }
};

} // namespace tv
