/*
 * Assembles the tabbed dialog and closes it on Ok once the page shown agrees. The constructor
 * collects the workspaces and projects below the parent, then builds the pages, which read those
 * lists through the dialog. The size is restored at the end of construction and saved on
 * destruction.
 */
#include "VTNew.h"

#include "VTNewFile.h"
#include "VTNewProject.h"
#include "VTNewWorkspace.h"
#include "VTProject.h"
#include "VTWorkspace.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

namespace {
const char kWidth[] = "/Farrowgate/VTNew/w";
const char kHeight[] = "/Farrowgate/VTNew/h";
} // namespace

VTNew::VTNew(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    setSizeGripEnabled(true);
    setWindowTitle(tr("New..."));
    // Must run before the pages are made: VTNewFile fills its project list from getProjects in its
    // constructor. Without a parent both lists stay empty.
    if (parent) {
        workspaces = parent->findChildren<VTWorkspace*>();
        projects = parent->findChildren<VTProject*>();
    }
    auto* layout = new QGridLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs, 0, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    layout->addWidget(ok, 1, 1);
    layout->addWidget(cancel, 1, 2);
    connect(ok, &QPushButton::clicked, this, &VTNew::slotOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    pageFile = new VTNewFile(this, tabs);
    pageProject = new VTNewProject(this, tabs);
    pageWorkspace = new VTNewWorkspace(this, tabs);
    tabs->addTab(pageFile, tr("Files"));
    tabs->addTab(pageProject, tr("Projects"));
    tabs->addTab(pageWorkspace, tr("Workspaces"));
    restoreSize();
}

VTNew::~VTNew()
{
    // The widget still exists here, so its size can be read. The lists cleared next hold plain
    // pointers; the workspaces and projects themselves are not deleted.
    saveSize();
    workspaces.clear();
    projects.clear();
}

QWidget* VTNew::getCurrentPage() const
{
    return tabs->currentWidget();
}

void VTNew::restoreSize()
{
    QSettings settings;
    // A missing entry falls back to the present size; one that is no number gives 0 and is
    // rejected below.
    const int w = settings.value(QLatin1String(kWidth), width()).toInt();
    const int h = settings.value(QLatin1String(kHeight), height()).toInt();
    // A broken settings file gives no window larger than any screen, nor an empty one.
    if (w > 0 && h > 0 && w <= 20000 && h <= 20000)
        resize(w, h);
}

void VTNew::saveSize()
{
    QSettings settings;
    settings.setValue(QLatin1String(kWidth), width());
    settings.setValue(QLatin1String(kHeight), height());
}

void VTNew::slotOk()
{
    // Only the page shown is checked. When validate gives false the dialog stays open.
    auto* page = qobject_cast<VTNewPage*>(getCurrentPage());
    if (!page || page->validate())
        accept();
}
