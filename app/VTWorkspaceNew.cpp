/*
 * Builds the chooser's widgets and turns the user's choice back into values for the caller. The
 * caller first fills the project box and the icon view, then runs the dialog, then asks
 * getProject() and getKind(), which read the widgets' current entries at that moment. The box and
 * listProjects share their indexes, so whatever fills one must fill the other in the same order.
 * The window size is read from the settings at construction and written back at destruction.
 */
#include "VTWorkspaceNew.h"

#include "FGWNew.h"
#include "ModalSeam.h"
#include "VTChildKinds.h"
#include "VTPlugins.h"
#include "VTProject.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

VTWorkspaceNew::VTWorkspaceNew(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    setWindowIcon(QIcon(QPixmap(QStringLiteral(":/File16x16.png"))));
    setWindowTitle(tr("New..."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* rowProject = new QHBoxLayout;
    rowProject->setContentsMargins(0, 0, 0, 0);
    rowProject->addWidget(new QLabel(tr("Project"), this));
    comboProjects = new QComboBox(this);
    comboProjects->setToolTip(tr("Select a project here if you want the new object to be created within a "
                                 "project.\n\nNOTE: Project may not contain other Projects."));
    rowProject->addWidget(comboProjects);
    rowProject->addStretch(10);
    layout->addLayout(rowProject);

    viewClasses = FGWNew::getNewIconView(this);
    viewClasses->setToolTip(tr("Select an object type to create."));
    connect(viewClasses, &QListWidget::itemDoubleClicked, this, &VTWorkspaceNew::slotDoubleClicked);
    layout->addWidget(viewClasses);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->setContentsMargins(0, 0, 0, 0);
    rowButtons->setSpacing(3);
    rowButtons->addStretch(10);
    auto* ok = new QPushButton(tr("O&k"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    rowButtons->addWidget(ok);
    rowButtons->addWidget(cancel);
    layout->addLayout(rowButtons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, so that a stored size replaces the initial one. Although restoreSize() is
    // virtual, a call from a constructor reaches this class's version, not a subclass's override;
    // the same holds for saveSize() in the destructor.
    restoreSize();
}

VTWorkspaceNew::~VTWorkspaceNew()
{
    saveSize();
}

void VTWorkspaceNew::insertClass(const QString& text, const QString& picture)
{
    FGWNew::insertItem(viewClasses, text, picture);
}

QString VTWorkspaceNew::getSettingsGroup() const
{
    // metaObject() is virtual too: during construction and destruction it names this class, even
    // when the object belongs to a subclass.
    return QStringLiteral("/Farrowgate/") + QString::fromLatin1(metaObject()->className()) + QLatin1Char('/');
}

void VTWorkspaceNew::restoreSize()
{
    QSettings settings;
    const QString group = getSettingsGroup();
    // Without a stored value the present width is the default, so a first run keeps its size. Text
    // that is no number becomes 0 and fails the check below.
    const int w = settings.value(group + QStringLiteral("Width"), width()).toInt();
    const int h = settings.value(group + QStringLiteral("Height"), height()).toInt();
    // A broken settings file gives no window larger than any screen, nor an empty one.
    if (w > 0 && h > 0 && w <= 20000 && h <= 20000)
        resize(w, h);
}

void VTWorkspaceNew::saveSize()
{
    QSettings settings;
    const QString group = getSettingsGroup();
    settings.setValue(group + QStringLiteral("Width"), width());
    settings.setValue(group + QStringLiteral("Height"), height());
}

void VTWorkspaceNew::slotDoubleClicked(QListWidgetItem*)
{
    // The current item decides, not the one passed in.
    if (viewClasses->currentItem()) {
        accept();
        return;
    }
    ModalSeam::warning(this, QStringLiteral("Vantorel"), tr("Please select something or Cancel."));
}

void VTWorkspaceNew::setProjects(const MVCModel* workspace)
{
    for (MVCModel* m : workspace->getModels(QString(), QString(), QStringLiteral("VTProject"), 1)) {
        // A model that fails the cast is left out of both lists, which keeps their indexes equal.
        if (auto* project = qobject_cast<VTProject*>(m)) {
            listProjects.append(project);
            comboProjects->addItem(VTChildKinds::getBrowserName(project));
        }
    }
    // The entry that puts the new object into the workspace itself, outside every project.
    comboProjects->addItem(tr("(Workspace)"));
}

void VTWorkspaceNew::insertPhysicalModels()
{
    for (const QString& database : availablePMModels())
        insertClass(VTChildKinds::getPhysicalModelLabel(database), QStringLiteral(":/PhysicalModel48x48.png"));
}

VTProject* VTWorkspaceNew::getProject() const
{
    const int index = comboProjects->currentIndex();
    // With two projects, indexes 0 and 1 give a project, while 2, the workspace's entry, gives
    // null, as does -1 for an empty box.
    return index >= 0 && index < listProjects.size() ? listProjects.at(index) : nullptr;
}

QString VTWorkspaceNew::getKind() const
{
    const QListWidgetItem* current = viewClasses->currentItem();
    // Without a current item an empty label is passed on.
    return VTChildKinds::getDatabaseFromLabel(current ? current->text() : QString());
}
