// The find and replace dialog of the text editors: the text to find, the replacement (in
// replace mode), and three options: match case, whole words, search backwards. exec() goes
// through the modal seam.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

class FGWSQLEditorAreaFind : public QDialog
{
    Q_OBJECT
public:
    explicit FGWSQLEditorAreaFind(QWidget* parent = nullptr);

    // Replace mode shows the replacement field.
    void setReplaceMode(bool replace);
    bool getReplaceMode() const { return replaceMode; }

    QString getFindText() const;
    void setFindText(const QString& text);
    QString getReplaceText() const;
    void setReplaceText(const QString& text);
    bool getCaseSensitive() const;
    bool getWholeWords() const;
    bool getBackwards() const;
    void setOptions(bool caseSensitive, bool wholeWords, bool backwards);

public slots:
    int exec() override;

private:
    bool replaceMode = false;
    QLineEdit* findEdit;
    QLabel* replaceLabel;
    QLineEdit* replaceEdit;
    QCheckBox* caseBox;
    QCheckBox* wordsBox;
    QCheckBox* backwardsBox;
};
