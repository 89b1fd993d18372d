// The find and find-and-replace dialog: the text to find (with the history of searched texts), the
// replacement, three options and, behind the Advanced button, the scope, classes and fields. It
// only collects and remembers the entries; it searches nothing itself.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class VTFindExtension;

class VTFind : public QDialog
{
    Q_OBJECT
public:
    VTFind(QWidget* parent, bool replace);

    // Shows or hides the replacement and lays the dialog out again.
    virtual void setReplace(bool replace);
    virtual bool getReplace() const { return bReplace; }
    virtual QString getFindText() const;
    virtual QString getReplaceText() const;
    virtual bool getWholeWord() const;
    virtual bool getMatchCase() const;
    virtual bool getSelected() const;
    // The advanced part (Qt's former dialog extension).
    VTFindExtension* extension() const { return pExtension; }
    QComboBox* getFindCombo() const { return comboFind; }
    QComboBox* getReplaceCombo() const { return comboReplace; }
    QPushButton* getFindButton() const { return buttonFind; }
    QPushButton* getCancelButton() const { return buttonCancel; }
    QPushButton* getAdvancedButton() const { return buttonAdvanced; }
    QLabel* getReplaceLabel() const { return labelReplace; }

public slots:
    // Adds the text to the history and accepts the dialog.
    virtual void slotFind();
    void showExtension(bool show);

private:
    bool bReplace = false;
    QVBoxLayout* layoutMain;
    QComboBox* comboFind;
    QLabel* labelReplace;
    QComboBox* comboReplace;
    QCheckBox* checkWholeWord;
    QCheckBox* checkMatchCase;
    QCheckBox* checkSelected;
    QPushButton* buttonFind;
    QPushButton* buttonCancel;
    QPushButton* buttonAdvanced;
    VTFindExtension* pExtension;
};
