// A folder chooser: a line with the folder's path and a button that asks for a folder.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class FGWDirSelector : public QWidget
{
    Q_OBJECT
public:
    FGWDirSelector(const QString& directory, QWidget* parent = nullptr, const char* name = nullptr);

    // The chosen folder, as shown; empty when none is chosen.
    QString getDirectory() const;
    void setDirectory(const QString& directory);
    QLineEdit* getLineEdit() const { return edit; }

public slots:
    // Asks for a folder, starting at the one shown.
    void slotBrowse();

signals:
    void signalChanged(const QString& directory);

private:
    QLineEdit* edit;
    QToolButton* button;
};
