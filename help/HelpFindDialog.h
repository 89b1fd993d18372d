// The modeless "Find text" dialog: searches the page shown in the help browser.
#pragma once

#include <QDialog>

class HelpBrowser;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class HelpFindDialog : public QDialog
{
    Q_OBJECT
public:
    HelpFindDialog(QWidget* parent, HelpBrowser* browser);

    // The next search goes on from the browser's cursor.
    void resetFind();

    QLineEdit* findEdit = nullptr;
    QCheckBox* wholeWordsCheck = nullptr;
    QCheckBox* caseSensitiveCheck = nullptr;
    QRadioButton* forwardRadio = nullptr;
    QRadioButton* backwardRadio = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* closeButton = nullptr;

    bool isNotFound() const { return notFound; }
    bool isStartFromBegin() const { return startFromBegin; }

signals:
    // Emitted as the last step of closing; a receiver that disposes of the dialog must defer it.
    void done();

public slots:
    // One search step.
    virtual void slotFind();
    void done(int r) override;

private:
    bool search(bool fromEdge);

    HelpBrowser* browser = nullptr;
    bool startFromBegin = true;
    bool notFound = false;
    QLabel* findLabel = nullptr;
    QGroupBox* optionsGroup = nullptr;
    QGroupBox* directionGroup = nullptr;
};
