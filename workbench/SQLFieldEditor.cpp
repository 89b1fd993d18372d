/*
 * Derives the kind of file from the filter chosen in the save dialog and completes a file name
 * that has no extension.
 */
#include "SQLFieldEditor.h"

#include "Diagnostics.h"
#include "ModalSeam.h"

SQLFieldEditor::SQLFieldEditor(QWidget* parent, const char* name)
    : FieldEditorBase(parent, name, true)
{ }

QString SQLFieldEditor::getKind(const QString& filter)
{
    // Skipping empty sections lets a filter start with blanks.
    return filter.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

// With the kind "SQL", "report" becomes "report.sql", while "report.txt" stays as it is.
QString SQLFieldEditor::getFileName(const QString& name, const QString& kind)
{
    if (name.section(QLatin1Char('.'), 1, 1).isEmpty())
        return name + QLatin1Char('.') + kind.toLower();
    return name;
}

QString SQLFieldEditor::getSaveName(const QString& caption, const QStringList& filters, QString* kind)
{
    QString selected;
    const QString name
        = ModalSeam::getSaveFileName(this, caption, QString(), filters.join(QString()), &selected);
    if (name.isEmpty())
        return QString();
    *kind = getKind(selected.isEmpty() ? filters.value(0) : selected);
    if (*kind == QLatin1String("All"))
        return QString();
    return getFileName(name, *kind);
}

void SQLFieldEditor::saveObject()
{
    vtDiag(DiagChannel::Debug, "SQLFieldEditor", __LINE__, "Need to be implemented!");
}
