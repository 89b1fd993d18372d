// The bind-variable dialog: asks for the values of the placeholders of one statement. The
// placeholders are listed; for the selected one the user picks a type (Number, String, Date,
// File) and gives the value: typed in, picked with the date editor, or a file whose contents
// become the value. On Ok, getValues() maps each placeholder name to its typed value.
//
// A Number must be a whole number: anything else is refused with a message when the user leaves
// the placeholder or presses Ok, and the placeholder stays selected. A File that cannot be read
// is refused on Ok in the same way; the dialog stays open. Values are never written to a log.
// A placeholder never selected is handed over without a value (bound as null).
#pragma once

#include "Ui_Variables.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariant>
#include <map>

class QListWidgetItem;

class SQLVariables : public QDialog, public Ui::Variables
{
    Q_OBJECT
public:
    explicit SQLVariables(QWidget* parent = nullptr);

    // Lists the names in their order (repeated ones repeated) and selects the first.
    void setPlaceholders(const QStringList& names);
    const std::map<QString, QVariant>& getValues() const { return values; }
    // The type of a name: 0 Number, 1 String, 2 Date, 3 File.
    int getType(const QString& name) const;

public slots:
    void accept() override;
    virtual void chooseFile();
    void changeHolders(QListWidgetItem* item);
    void typeChanged(int index);
    void dataChanged(QDate changedDate);

private:
    // Stores the value being edited under the name that `holder` shows, as the type box says;
    // false, after telling the user, when it is not a valid value of that type.
    bool doSaveCurrent();
    // Saves the value being edited and moves to `item`; false (nothing moves) when refused.
    bool doChangeTo(QListWidgetItem* item);
    void doSelectRow(int row);

    std::map<QString, QVariant> values;
    std::map<QString, int> types;
    int nCurrentRow = -1;
};
