// The chooser of a folder to write into: Qt's folder chooser (its own dialog, not the desktop's)
// that also takes the name of a folder not made yet, typed into its name field, where Qt's refuses
// it ("Directory not found"). An existing folder is chosen as in Qt's; a file is not taken. The
// caller makes a new folder (ModalSeam::getDirectoryToWrite runs it).
#pragma once

#include <QFileDialog>

class QAbstractButton;

class FolderChooser : public QFileDialog
{
    Q_OBJECT
public:
    FolderChooser(QWidget* parent, const QString& caption, const QString& directory);

    // The folder chosen (existing or new), once the dialog has been accepted.
    QString getFolder() const;
    // The button that chooses.
    QAbstractButton* getChooseButton() const { return chooseButton; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name field names one folder that does not exist yet.
    bool getNamesNewFolder() const;

    QAbstractButton* chooseButton = nullptr;
};
