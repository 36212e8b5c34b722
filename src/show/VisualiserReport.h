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

    // The records in file order. Fields beyond the header are ignored, a short line lacks its
    // last columns, a later column of a repeated name wins, and a record with nothing stored
    // is dropped.
    static QList<Record> arrayFromTSV(QByteArrayView text);
};
