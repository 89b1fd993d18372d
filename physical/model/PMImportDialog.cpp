/*
 * Builds the import dialog in code and fills its table lists on demand. setProjects fills both
 * combo boxes and the hash from shown name to project; a choice in a combo box then runs
 * doConnectionChanged, which connects the project, picks a model to read the catalog and hands the
 * table names to the selector of that side. Projects are found again by the text of their entry,
 * so the combo texts and dictProjects must stay in step.
 */
#include "PMImportDialog.h"

#include "FGWMultiSelect.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "PMModel.h"
#include "SQLConnection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

PMImportDialog::PMImportDialog(PMModel* model, QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , pmodel(model)
{
    setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("PMImportDialog"));
    setModal(modal);
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setSpacing(6);

    auto* tabs = new QTabWidget(this);
    const QPixmap table(QStringLiteral(":/Table16x16.png"));
    selectSource = new FGWMultiSelect(tabs, QStringList(), table);
    selectSource->setObjectName(QStringLiteral("selectSource"));
    selectTarget = new FGWMultiSelect(tabs, QStringList(), table);
    selectTarget->setObjectName(QStringLiteral("selectTarget"));
    tabs->addTab(selectSource, QStringLiteral("Tables Source"));
    tabs->addTab(selectTarget, QStringLiteral("Tables Target"));
    grid->addWidget(tabs, 0, 0);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttonOk = new QPushButton(this);
    buttonOk->setAutoDefault(true);
    buttonOk->setDefault(true);
    buttonCancel = new QPushButton(this);
    buttonCancel->setAutoDefault(true);
    buttons->addWidget(buttonOk);
    buttons->addWidget(buttonCancel);
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(new QLabel(QStringLiteral("Commit point"), this));
    spinCommitPoint = new QSpinBox(this);
    spinCommitPoint->setObjectName(QStringLiteral("spinCommitPoint"));
    // A commit every 0 rows means nothing: the job needs at least one row per commit.
    spinCommitPoint->setRange(1, 100000);
    spinCommitPoint->setSingleStep(1);
    spinCommitPoint->setValue(10000);
    buttons->addWidget(spinCommitPoint);
    // The button column spans both grid rows, beside the tabs and the project row.
    grid->addLayout(buttons, 0, 1, 2, 1);

    auto* projects = new QHBoxLayout;
    projects->setSpacing(6);
    labelSource = new QLabel(this);
    comboSource = new QComboBox(this);
    comboSource->setObjectName(QStringLiteral("comboSource"));
    labelTarget = new QLabel(this);
    comboTarget = new QComboBox(this);
    comboTarget->setObjectName(QStringLiteral("comboTarget"));
    projects->addWidget(labelSource);
    projects->addWidget(comboSource);
    projects->addWidget(labelTarget);
    projects->addWidget(comboTarget);
    grid->addLayout(projects, 1, 0);

    // The texts are set before the size is worked out, because the minimum size hint depends on
    // them.
    languageChange();
    resize(QSize(592, 470).expandedTo(minimumSizeHint()));

    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes from a user's choice and not from setCurrentIndex or addItem, so
    // filling the combo boxes in setProjects opens no connection.
    connect(comboSource, &QComboBox::activated, this, &PMImportDialog::sourceConnectionChanged);
    connect(comboTarget, &QComboBox::activated, this, &PMImportDialog::targetConnectionChanged);
}

PMImportDialog::~PMImportDialog() = default;

void PMImportDialog::languageChange()
{
    setWindowTitle(tr("MyDialog"));
    buttonOk->setText(tr("&OK"));
    // Setting a text with an ampersand gives the button an Alt shortcut, so the shortcut has to be
    // cleared after setText; the other order would bring it back.
    buttonOk->setShortcut(QKeySequence());
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence());
    labelSource->setText(tr("Source"));
    labelTarget->setText(tr("Target"));
}

// Expects empty combo boxes, since entries are appended and nothing is cleared. Both boxes get the
// same entries in the same order.
void PMImportDialog::setProjects(ModelList projects)
{
    // The empty entry must stay at index 0: getSourceProject, getTargetProject and
    // doConnectionChanged all take an index above 0 to mean a project.
    comboSource->addItem(QString());
    comboTarget->addItem(QString());
    comboSource->setCurrentIndex(0);
    comboTarget->setCurrentIndex(0);
    // Advances for unnamed projects alone: the names "A", "", "B", "" are shown as "A",
    // "Default1", "B", "Default2".
    int counter = 1;
    for (MVCModel* model : projects) {
        auto* project = qobject_cast<SQLConnection*>(model);
        if (!project)
            continue;
        QString name = project->getListViewItemText();
        if (name.isEmpty())
            name = QStringLiteral("Default") + QString::number(counter++);
        comboSource->addItem(name);
        comboTarget->addItem(name);
        dictProjects.insert(name, project);
    }
}

SQLConnection* PMImportDialog::getProject(const QString& name) const
{
    return dictProjects.value(name, nullptr);
}

SQLConnection* PMImportDialog::getSourceProject() const
{
    return comboSource->currentIndex() > 0 ? getProject(comboSource->currentText()) : nullptr;
}

SQLConnection* PMImportDialog::getTargetProject() const
{
    return comboTarget->currentIndex() > 0 ? getProject(comboTarget->currentText()) : nullptr;
}

void PMImportDialog::sourceConnectionChanged(int index)
{
    doConnectionChanged(comboSource, selectSource, index);
}

void PMImportDialog::targetConnectionChanged(int index)
{
    doConnectionChanged(comboTarget, selectTarget, index);
}

// Shared by both sides; the combo box and the selector passed in must belong to the same side.
// Each early return leaves the selector's list as it was.
void PMImportDialog::doConnectionChanged(QComboBox* combo, FGWMultiSelect* selector, int index)
{
    if (index <= 0)
        return;
    SQLConnection* project = getProject(combo->itemText(index));
    if (!project)
        return;
    // The state is asked again after slotConnect because a connection attempt can fail or be given
    // up; without a connection there is no catalog to read.
    if (!project->getConnection()->getIsConnected()) {
        project->slotConnect(nullptr);
        if (!project->getConnection()->getIsConnected())
            return;
    }
    const ModelList models = project->getModels(QString(), QString(), QStringLiteral("PMModel"), -1);
    OdixConnection* connection = project->getConnection();
    // The project's own model of its data source's product reads the tables; else its first
    // model, else the model that opened the dialog.
    const QString product = connection->getDBMSName();
    PMModel* reader = nullptr;
    for (MVCModel* model : models) {
        // The cast holds because getModels was asked for objects of class PMModel.
        auto* own = static_cast<PMModel*>(model);
        if (PMModel::getIsProductOf(own->getDatabaseType(), product)) {
            reader = own;
            break;
        }
    }
    if (!reader)
        reader = models.empty() ? pmodel : static_cast<PMModel*>(models.front());
    // The loss is tested twice: here to spare an ended session the query, and again below so that
    // a session that ends during the read is reported too.
    const QStringList tables = connection->getIsLost() ? QStringList() : reader->getTableNames(connection);
    // The selector gets the list before any warning shows, even when it is empty. An empty list
    // read by a model of the right product brings no warning, as the data source may simply have
    // no tables.
    selector->updateItems(tables);
    // A session that has ended lists nothing: the list is empty for that reason, not for want
    // of tables.
    if (connection->getIsLost()) {
        ModalSeam::warning(this, tr("Import"),
            tr("The tables of %1 cannot be listed: its session with the data source has ended. Connect "
               "the project again and choose it anew.")
                .arg(combo->itemText(index)));
    } else if (tables.isEmpty() && !PMModel::getIsProductOf(reader->getDatabaseType(), product)) {
        // Nor does a model of another product's catalog: the list is empty for want of a model
        // of the project's own.
        const QString hint = product.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive)
            ? tr(" (MySQL for MariaDB)")
            : QString();
        // The four values go into one arg call, which replaces the placeholders in a single pass,
        // so a "%2" inside a project's name stays plain text.
        ModalSeam::warning(this, tr("Import"),
            tr("The tables of %1 cannot be listed: its data source is %2, and it holds no physical model "
               "of that database%3 to read them with (the %4 model reads none). Add one to the project "
               "and choose it anew.")
                .arg(combo->itemText(index), product, hint, reader->getDatabaseType()));
    }
}
