/*
 * Checks and slices JSON text without building a document. Small scanners find where a string,
 * number or literal ends, ValueEnd walks a whole value with a stack of open containers, and
 * WholeValue, Members and ForEachElement hand out views into the original bytes. Positions are
 * byte indices and a failure is an empty optional. Only KeyText builds anything, and only for a
 * key holding an escape.
 */
#include "JsonOutline.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>
#include <string>

namespace velquor::run::json {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The end of the string whose opening quote is at `at`.
std::optional<qsizetype> StringEnd(QByteArrayView text, qsizetype at) {
    const qsizetype n = text.size();
    // Returns the index just past the closing quote, e.g. 4 for "ab" starting at 0; an unescaped
    // byte below 0x20, or the text ending first, gives nothing.
    for (qsizetype i = at + 1; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"')
            return i + 1;
        if (c < 0x20)
            return std::nullopt;
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i + 1 >= n)
            return std::nullopt;
        const char escaped = text[i + 1];
        if (escaped == 'u') {
            for (qsizetype k = i + 2; k < i + 6; ++k)
                if (k >= n || !IsHexDigit(text[k]))
                    return std::nullopt;
            i += 6;
        } else if (std::strchr("\"\\/bfnrt", escaped) != nullptr && escaped != '\0') {
            // strchr also finds the terminating zero, which is why a zero byte after the backslash
            // is ruled out separately.
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The end of the number that starts at `at`: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
std::optional<qsizetype> NumberEnd(QByteArrayView text, qsizetype at) {
    const qsizetype n = text.size();
    qsizetype i = at;
    const auto digits = [&] {
        const qsizetype first = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        return i > first;
    };
    if (i < n && text[i] == '-')
        ++i;
    // A leading 0 ends the integer part, so in 01 only the 0 belongs to the number and the 1 is
    // left for the caller to reject. Example: -0.5e+3 starting at 0 ends at 7.
    if (i < n && text[i] == '0')
        ++i;
    else if (!digits())
        return std::nullopt;
    if (i < n && text[i] == '.') {
        ++i;
        if (!digits())
            return std::nullopt;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return std::nullopt;
    }
    return i;
}

std::optional<qsizetype> LiteralEnd(QByteArrayView text, qsizetype at) {
    for (const char* word : {"true", "false", "null"}) {
        const QByteArrayView literal(word);
        // A prefix match: for trueX it returns the end of true, and the X fails later, where the
        // caller expects a comma, a closing bracket or the end of the text.
        if (text.sliced(at).startsWith(literal))
            return at + literal.size();
    }
    return std::nullopt;
}

// The end of a string, number or literal at `at`.
std::optional<qsizetype> ScalarEnd(QByteArrayView text, qsizetype at) {
    const char c = text[at];
    if (c == '"')
        return StringEnd(text, at);
    if (c == '-' || IsDigit(c))
        return NumberEnd(text, at);
    return LiteralEnd(text, at);
}

// After a key's string: the colon, and the position of the value after it.
std::optional<qsizetype> AfterKey(QByteArrayView text, qsizetype at) {
    if (at >= text.size() || text[at] != '"')
        return std::nullopt;
    const std::optional<qsizetype> keyEnd = StringEnd(text, at);
    if (!keyEnd)
        return std::nullopt;
    const qsizetype colon = SkipSpace(text, *keyEnd);
    if (colon >= text.size() || text[colon] != ':')
        return std::nullopt;
    return SkipSpace(text, colon + 1);
}

} // namespace

qsizetype SkipSpace(QByteArrayView text, qsizetype from) {
    // The four whitespace bytes JSON allows; returns the text's size when it ends first.
    while (from < text.size() &&
           (text[from] == ' ' || text[from] == '\t' || text[from] == '\n' || text[from] == '\r'))
        ++from;
    return from;
}

// One pass over the text with a stack of the open objects and arrays; nothing is built.
std::optional<qsizetype> ValueEnd(QByteArrayView text, qsizetype from) {
    std::string open; // '{' or '[' for each container entered, the innermost last
    qsizetype at = SkipSpace(text, from);
    for (;;) {
        // A value begins at `at`.
        if (at >= text.size())
            return std::nullopt;
        const char c = text[at];
        if (c == '{' || c == '[') {
            if (open.size() >= MaxDepth)
                return std::nullopt;
            open.push_back(c);
            at = SkipSpace(text, at + 1);
            // An empty container closes at once and counts as a finished value, going straight to
            // the closing loop below.
            if (at < text.size() && text[at] == (c == '{' ? '}' : ']')) {
                open.pop_back();
                ++at;
            } else {
                // An object's first member needs its key and colon before its value can begin.
                if (c == '{') {
                    const std::optional<qsizetype> value = AfterKey(text, at);
                    if (!value)
                        return std::nullopt;
                    at = *value;
                }
                continue; // the container's first value
            }
        } else {
            const std::optional<qsizetype> end = ScalarEnd(text, at);
            if (!end)
                return std::nullopt;
            at = *end;
        }
        // A value ended at `at`: close what it completes, up to the next value.
        for (;;) {
            // An empty stack means the outermost value is complete; its end is returned without
            // looking at what follows.
            if (open.empty())
                return at;
            at = SkipSpace(text, at);
            if (at >= text.size())
                return std::nullopt;
            const char inner = open.back();
            if (text[at] == (inner == '{' ? '}' : ']')) {
                open.pop_back();
                ++at;
                continue;
            }
            if (text[at] != ',')
                return std::nullopt;
            at = SkipSpace(text, at + 1);
            // After a comma inside an object the next key and colon come first. Example: for
            // [1,{"a":2}] the walk returns 11, just past the outer bracket.
            if (inner == '{') {
                const std::optional<qsizetype> value = AfterKey(text, at);
                if (!value)
                    return std::nullopt;
                at = *value;
            }
            break;
        }
    }
}

std::optional<QByteArrayView> WholeValue(QByteArrayView text) {
    const qsizetype begin = SkipSpace(text, 0);
    const std::optional<qsizetype> end = ValueEnd(text, begin);
    // The value must fill the text but for surrounding whitespace; the view returned leaves that
    // whitespace out.
    if (!end || SkipSpace(text, *end) != text.size())
        return std::nullopt;
    return text.sliced(begin, *end - begin);
}

std::optional<std::vector<Member>> Members(QByteArrayView object) {
    if (object.isEmpty() || object.front() != '{')
        return std::nullopt;
    std::vector<Member> members;
    qsizetype at = SkipSpace(object, 1);
    // Members are read while a key's quote follows; the closing brace, or anything else, ends the
    // loop.
    while (at < object.size() && object[at] == '"') {
        const qsizetype keyEnd = *StringEnd(object, at);
        const qsizetype valueBegin = *AfterKey(object, at);
        const qsizetype valueEnd = *ValueEnd(object, valueBegin);
        // The key's slice drops both quotes and keeps any escapes as written: for "ab" at 1 with
        // keyEnd 5 it is the two bytes ab.
        members.push_back({object.sliced(at + 1, keyEnd - at - 2),
                           object.sliced(valueBegin, valueEnd - valueBegin)});
        at = SkipSpace(object, valueEnd);
        if (object[at] == ',')
            at = SkipSpace(object, at + 1);
    }
    return members;
}

bool ForEachElement(QByteArrayView array, const std::function<bool(QByteArrayView)>& each) {
    if (array.isEmpty() || array.front() != '[')
        return false;
    // Each element goes to the callback, and a false from it stops the walk and is returned; an
    // empty array never calls it and gives true.
    qsizetype at = SkipSpace(array, 1);
    while (array[at] != ']') {
        const qsizetype end = *ValueEnd(array, at);
        if (!each(array.sliced(at, end - at)))
            return false;
        at = SkipSpace(array, end);
        if (array[at] == ',')
            at = SkipSpace(array, at + 1);
    }
    return true;
}

QString KeyText(QByteArrayView key) {
    if (!key.contains('\\'))
        return QString::fromUtf8(key);
    // With an escape, the key is wrapped as the only string of a JSON array so that QJsonDocument
    // decodes it.
    const QByteArray quoted = "[\"" + key.toByteArray() + "\"]";
    return QJsonDocument::fromJson(quoted).array().at(0).toString();
}

} // namespace velquor::run::json
