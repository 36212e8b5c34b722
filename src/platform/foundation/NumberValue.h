#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// How a stored or received value reads as a number: numbers as they are (booleans as 0 or
// 1), texts by the number they start with, anything else as 0.
class NumberValue {
public:
    static bool isNumber(const QVariant& value);
    static bool isText(const QVariant& value);
    // The number a text starts with (after blanks): "12abc" is 12, "-3.5e2x" is -350, "abc" 0.
    static double leadingNumber(const QString& text);
    static double of(const QVariant& value);
    // Toward zero, saturated at the ends of int (or int64); NaN gives 0. A plain cast of a
    // value out of range is undefined.
    static int saturatedInt(double value);
    static int64_t saturatedInt64(double value);
};
