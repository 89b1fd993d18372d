// The viewer of a long text value of the result grid: the whole text in a text editor with the
// SQL file's highlighting; Save writes what the editor holds to a file of the chosen kind.
#pragma once

#include "SQLFieldEditor.h"

namespace hkwidgets {
class TextEditor;
}

class SQLTextViewer : public SQLFieldEditor
{
    Q_OBJECT
public:
    SQLTextViewer(QWidget* parent, const QString& text, const QString& highlightingMode);

    hkwidgets::TextEditor* getEditor() const { return editor; }

protected slots:
    void saveObject() override;

private:
    hkwidgets::TextEditor* editor;
};
