#pragma once

#include <QStringView>

// The one word splitter for numbers in text: a draw line of a file, a typed
// draw, a ticket code, the ball grid's text. A word is a run of ASCII
// digits; everything else separates words. A time of day (21:15, 21:15:00,
// 21:15:00.000, with ":" or "：") is one word of its own kind, so that a file with a time
// column never gives its hours and minutes as balls.
namespace ssq {

struct NumberWord {
    enum class Kind { Number, TimeOfDay };
    Kind kind = Kind::Number;
    qsizetype from = 0;
    qsizetype size = 0;
    // The value of a Number of at most nine digits; -1 for a longer one and
    // for a time of day.
    int value = -1;

    bool isNumber() const { return kind == Kind::Number; }
};

// Reads the words of `text` from the front, one at a time:
//
//     NumberWords words(line);
//     NumberWord w;
//     while (words.next(&w)) …
//
// Allocates nothing.
class NumberWords {
public:
    explicit NumberWords(QStringView text)
        : m_text(text)
    {
    }

    // Reads the next word; false at the end. `gap`, when given, is set to
    // the text between the previous word (or the start) and this one (or the
    // end, when there is no further word).
    bool next(NumberWord *word, QStringView *gap = nullptr);

private:
    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace ssq
