// The modal value viewer of the result grid's cell editor (SQLLineEdit), with what the text and
// image viewers share: asking for the file name to save to, with the extension of the chosen
// kind added when the name has none.
#pragma once

#include "FieldEditorBase.h"

class SQLFieldEditor : public FieldEditorBase
{
    Q_OBJECT
public:
    SQLFieldEditor(QWidget* parent = nullptr, const char* name = nullptr);

    // The kind of a filter: its first blank-separated word ("SQL", "PNG", "All").
    static QString getKind(const QString& filter);
    // The name with "." and the kind in lower case appended when the second "."-separated
    // section of the name is empty.
    static QString getFileName(const QString& name, const QString& kind);

protected:
    // Asks for the file to save to; an empty name when cancelled or when the kind is "All" (then
    // nothing is to be written). `kind` receives the chosen filter's kind.
    QString getSaveName(const QString& caption, const QStringList& filters, QString* kind);

protected slots:
    void saveObject() override;
};
