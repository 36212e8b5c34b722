#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>

// The patch report a visualiser exports: tab-separated ASCII text, one fixture a line. Lines
// end at a line feed (a carriage return before it stays in the last field); empty lines and
// lines beginning with "#" are skipped; the first other line names the columns.
class VisualiserReport {
public:
    // Column name to text; empty fields are left out.
    using Record = QMap<QString, QString>;

    // Lines read at most: a hostile report must not make the console busy for minutes, and no
    // rig a console of one universe drives comes near it.
    static constexpr qsizetype kMaximumLines = 10000;

    // The records of the first `maximumLines` lines, in file order. Fields beyond the header
    // are ignored, a short line lacks its last columns, a later column of a repeated name wins,
    // and a record with nothing stored is dropped.
    static QList<Record> arrayFromTSV(QByteArrayView text, qsizetype maximumLines = kMaximumLines);
    static qsizetype lineCount(QByteArrayView text);
};
