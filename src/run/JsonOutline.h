#pragma once
// The outline of a JSON text, found without building it: where each value begins and ends,
// with the syntax checked on the way. A series file is read one jump at a time
// (QJsonDocument builds a document at about four times the size of its text), so its outline
// is found here first and each jump is handed to QJsonDocument alone.

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velquor::run::json {

// Nesting deeper than this is refused, as QJsonDocument refuses it.
inline constexpr int MaxDepth = 1024;

// The position after any JSON whitespace at `from`.
qsizetype SkipSpace(QByteArrayView text, qsizetype from);

// Where the value that starts at `from` (after any whitespace) ends: the position just past
// it. Nothing where there is no well-formed JSON value.
std::optional<qsizetype> ValueEnd(QByteArrayView text, qsizetype from);

// The whole of `text` as one JSON value with nothing but whitespace around it, or nothing.
std::optional<QByteArrayView> WholeValue(QByteArrayView text);

// A member of an object: its key as written between the quotes, and its value.
struct Member {
    QByteArrayView key;
    QByteArrayView value;
};

// The members of `object`, a well-formed value (as ValueEnd delimits it), in the order
// written; nothing where it is no object.
std::optional<std::vector<Member>> Members(QByteArrayView object);

// Hands each element of `array`, a well-formed value, to `each` in order, until `each`
// returns false. False where it is no array or `each` stopped.
bool ForEachElement(QByteArrayView array, const std::function<bool(QByteArrayView)>& each);

// A key as written, its escapes resolved.
QString KeyText(QByteArrayView key);

} // namespace velquor::run::json
