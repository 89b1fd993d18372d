/*
 * Collects a typed value for each placeholder name through one set of edit fields shared by the
 * whole list. Selecting a row runs changeHolders and doChangeTo, which first stores the fields
 * through doSaveCurrent and then loads the new name; a refused value puts the selection back. The
 * maps values and types are keyed by name, so repeated placeholders share one entry, and holder
 * tells which entry the fields belong to. accept uses the same save step, then replaces file paths
 * with file contents.
 */
#include "SQLVariables.h"

#include "MVCModelFile.h"
#include "ModalSeam.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <climits>

namespace {

// The numbers are item positions in the type box, so they must keep the order in which
// Ui_Variables fills it.
enum
{
    TypeNumber = 0,
    TypeString = 1,
    TypeDate = 2,
    TypeFile = 3
};

} // namespace

SQLVariables::SQLVariables(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    browse->hide();
    date->hide();
    date->setDate(QDate::currentDate());
    connect(placeholder, &QListWidget::currentItemChanged, this,
        [this](QListWidgetItem* item) { changeHolders(item); });
    connect(type, &QComboBox::activated, this, &SQLVariables::typeChanged);
    connect(date, &QDateEdit::dateChanged, this, &SQLVariables::dataChanged);
    connect(browse, &QPushButton::clicked, this, &SQLVariables::chooseFile);
}

void SQLVariables::setPlaceholders(const QStringList& names)
{
    placeholder->addItems(names);
    // On a fresh dialog this loads the first name through changeHolders; holder is still empty
    // then, so doSaveCurrent has nothing to store.
    if (!names.isEmpty())
        placeholder->setCurrentRow(0);
}

int SQLVariables::getType(const QString& name) const
{
    const auto it = types.find(name);
    return it == types.end() ? TypeNumber : it->second;
}

void SQLVariables::typeChanged(int index)
{
    date->setVisible(index == TypeDate);
    browse->setVisible(index == TypeFile);
    // With Date the text merely mirrors the date editor, whose date is what doSaveCurrent stores.
    value->setEnabled(index != TypeDate);
    if (!holder->text().isEmpty())
        types[holder->text()] = type->currentIndex();
}

bool SQLVariables::doSaveCurrent()
{
    const QString name = holder->text();
    if (name.isEmpty())
        return true;
    switch (type->currentIndex()) {
    case TypeNumber: {
        bool ok = false;
        const qlonglong n = value->text().trimmed().toLongLong(&ok, 10);
        if (!ok) {
            ModalSeam::warning(this, windowTitle(),
                tr("The value of %1 must be a whole number; \"%2\" is not one.").arg(name, value->text()));
            value->setFocus();
            return false;
        }
        // The variant type follows the range: 4294967295 becomes uint, 4294967296 stays qlonglong,
        // 0 and -2147483648 become int, -2147483649 stays qlonglong.
        if (n > 0 && n <= qlonglong(UINT_MAX))
            values[name] = QVariant(uint(n));
        else if (n <= 0 && n >= qlonglong(INT_MIN))
            values[name] = QVariant(int(n));
        else
            values[name] = QVariant(n);
        break;
    }
    // For a file this stores the path; accept swaps it for the contents.
    case TypeString:
    case TypeFile:
        values[name] = QVariant(value->text());
        break;
    case TypeDate:
        values[name] = QVariant(date->date());
        break;
    default:
        break;
    }
    return true;
}

void SQLVariables::doSelectRow(int row)
{
    // Without the blocker the row change would re-enter changeHolders, and a refused value would
    // be saved and warned about twice.
    const QSignalBlocker blocker(placeholder);
    placeholder->setCurrentRow(row);
    nCurrentRow = row;
}

void SQLVariables::changeHolders(QListWidgetItem* item)
{
    doChangeTo(item);
}

bool SQLVariables::doChangeTo(QListWidgetItem* item)
{
    if (!item)
        return false;
    // Must come before the fields are overwritten, because holder, type and value still describe
    // the previous name.
    if (!doSaveCurrent()) {
        doSelectRow(nCurrentRow);
        return false;
    }
    const QString name = item->text();
    const int nameType = getType(name);
    types[name] = nameType;
    const auto it = values.find(name);
    value->setText(it == values.end() ? QString() : it->second.toString());
    holder->setText(name);
    type->setCurrentIndex(nameType);
    // The box emits activated for user choices alone, so setCurrentIndex does not adjust the
    // editors and this call has to.
    typeChanged(nameType);
    doSelectRow(placeholder->row(item));
    return true;
}

void SQLVariables::dataChanged(QDate changedDate)
{
    value->setText(changedDate.toString(Qt::ISODate));
}

void SQLVariables::chooseFile()
{
    const QString name = ModalSeam::getOpenFileName(this, tr("Open file"), value->text());
    if (!name.isEmpty())
        value->setText(name);
}

void SQLVariables::accept()
{
    const int last = placeholder->count() - 1;
    // Moving to the last row serves to save the value being edited; an empty list gives last = -1
    // and skips both this and the loop.
    if (last >= 0 && !doChangeTo(placeholder->item(last)))
        return; // the value being edited was refused
    // Every file is read before any value changes, so that a refused Ok leaves the names.
    std::map<QString, QVariant> contents;
    for (int row = 0; row <= last; ++row) {
        const QString name = placeholder->item(row)->text();
        // A repeated name is read once, at its first row.
        if (getType(name) != TypeFile || contents.count(name))
            continue;
        const QString fileName = values[name].toString();
        // A regular file, read for what it holds (MVCModelFile::readFileBytes).
        QByteArray bytes;
        if (fileName.isEmpty() || !MVCModelFile::readFileBytes(fileName, &bytes, nullptr)) {
            ModalSeam::warning(this, windowTitle(), tr("Unable to open data file ") + fileName);
            // Signals stay on here, unlike in doSelectRow, so a change of row passes through
            // changeHolders.
            placeholder->setCurrentRow(row);
            return;
        }
        contents[name] = QVariant(bytes);
    }
    for (const auto& entry : contents)
        values[entry.first] = entry.second;
    QDialog::accept();
}
