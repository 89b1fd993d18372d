// The "Name" tab of a title: its name and the template with its macros.
#pragma once

#include "FGWPropWidget.h"

// Declares a page that holds a pointer to one title and the widgets that edit it, with getters
// that hand out those widgets.
class DTitle;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

class DTitleDesc : public FGWPropWidget
{
    Q_OBJECT

public:
    DTitleDesc(DTitle* title, QWidget* parent = nullptr);

    QLineEdit* getNameEdit() const { return pname; }
    QComboBox* getMacroBox() const { return pmacros; }
    QPushButton* getInsertButton() const { return pinsert; }
    QTextEdit* getTemplateEdit() const { return ptemplate; }
    QTextEdit* getHelp() const { return phelp; }

public slots:
    void slotApply() override;
    void slotInsertMacros() override;

private:
    // The title is not owned here. slotApply writes through this pointer, so the title must still
    // exist then.
    DTitle* ptitle;
    QLineEdit* pname;
    QComboBox* pmacros;
    QPushButton* pinsert;
    QTextEdit* ptemplate;
    QTextEdit* phelp;
};
