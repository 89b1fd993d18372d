// An editor of a list of values: a line to type a value and add it, the list (a value is changed
// in place by double-clicking it), and buttons that remove the current value or move it up or
// down. getValues() returns the list as the user has left it, in its order.
#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

class FGWValueList : public QWidget
{
    Q_OBJECT
public:
    FGWValueList(const QStringList& values, QWidget* parent = nullptr, const char* name = nullptr,
        Qt::WindowFlags flags = Qt::WindowFlags());

    virtual QStringList getValues() const;

    QLineEdit* getLine() const { return line; }
    QListWidget* getList() const { return list; }

public slots:
    // Adds the line's text, trimmed, after the current value (at the end when none is current);
    // an empty text adds nothing.
    void slotAdd();
    void slotRemove();
    void slotUp();
    void slotDown();

private:
    void addValue(int row, const QString& value);
    void doMove(int by);

    QLineEdit* line;
    QListWidget* list;
    QPushButton* buttonAdd;
    QPushButton* buttonRemove;
    QPushButton* buttonUp;
    QPushButton* buttonDown;
};
