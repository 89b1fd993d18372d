// The syntax colouring of one highlight mode of the text editor: QScintilla's SQL lexer with the
// key words, data types and functions of one SQL dialect. The modes are "SQL" (the standard),
// "PL/SQL", "DB2/SQL", "MSS/SQL", "SB/SQL", "MY/SQL", "PG/SQL" and "FB/SQL"; any other name
// that is not empty colours as "SQL". "MY/SQL" also knows "#" comments, backslash escapes and
// back-quoted names.
#pragma once

#include <Qsci/qscilexersql.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hkwidgets {

class HighlightLexer : public QsciLexerSQL
{
    Q_OBJECT
public:
    HighlightLexer(const QString& mode, QObject* parent);

    // The mode names, "SQL" first.
    static QStringList getModes();
    // The mode that a name stands for: itself when known, else "SQL".
    static QString getKnownMode(const QString& mode);

    QString getMode() const { return stringMode; }
    // Every word of the mode's three lists (lower case), for completion.
    QStringList getWords() const;

    const char* keywords(int set) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QString description(int style) const override;

    // Gives every style the font (key words bold, comments italic).
    void setEditorFont(const QFont& font);

private:
    QString stringMode;
    QByteArray keywordList; // set 1
    QByteArray typeList; // set 5
    QByteArray functionList; // set 6
};

} // namespace hkwidgets
