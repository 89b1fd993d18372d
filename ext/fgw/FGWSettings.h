// The settings object of the library (the application's Qt settings), with readers and writers
// of line and fill preferences. Below a key prefix a pen is kept as "Line/Color", "Line/Style"
// and "Line/Width", a brush as "Fill/Color" and "Fill/Style"; styles by their names.
#pragma once

#include <QBrush>
#include <QPen>
#include <QSettings>

class FGWSettings : public QSettings
{
    Q_OBJECT
public:
    explicit FGWSettings(QObject* parent = nullptr);

    // The pen (brush) stored below `prefix`; each missing part keeps the default's.
    QPen readLinePrefEntry(const QString& prefix, const QPen& defaultPen);
    QBrush readFillPrefEntry(const QString& prefix, const QBrush& defaultBrush);
    void writeLinePrefEntry(const QString& prefix, const QPen& pen);
    void writeFillPrefEntry(const QString& prefix, const QBrush& brush);
    // Only the parts of `pen` (`brush`) that differ from `shown`, what a page showed before the
    // user changed it.
    void writeLinePrefChanges(const QString& prefix, const QPen& pen, const QPen& shown);
    void writeFillPrefChanges(const QString& prefix, const QBrush& brush, const QBrush& shown);

    // The key `prefix` + `name`, with exactly one "/" between them.
    static QString key(const QString& prefix, const QString& name);
};
