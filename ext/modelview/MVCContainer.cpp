#include "MVCContainer.h"

#include "Diagnostics.h"
#include "MVCClosePlan.h"
#include "ModalSeam.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

MVCContainer::MVCContainer(MVCModel* parent, const char* name)
    : MVCModelFile(parent, name)
{ }

MVCContainer::~MVCContainer() = default;

QString MVCContainer::getVersion() const
{
    return QStringLiteral("1.0");
}

QString MVCContainer::getRelativeLocation(const QString& containerFile, const QString& childFile)
{
    if (childFile.isEmpty())
        return QString();
    const QFileInfo child(childFile);
    const QString diff = getPathDiff(QFileInfo(containerFile).absolutePath(), child.absolutePath());
    return diff.isEmpty() ? child.fileName() : diff + QLatin1Char('/') + child.fileName();
}

QString MVCContainer::getAbsoluteLocation(const QString& directory, const QString& location)
{
    if (location.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(location))
        return QDir::cleanPath(location);
    return QDir::cleanPath(directory + QLatin1Char('/') + location);
}

bool MVCContainer::doDataRead(const QString& fileName)
{
    QDomDocument doc;
    QString error;
    if (!readDocument(fileName, &doc, &error)) {
        ModalSeam::warning(nullptr, tr("Vantorel"), getReadFailedText(error, fileName));
        return false;
    }
    const QDomElement root = doc.documentElement();
    stringFileVersion = root.attribute(QStringLiteral("Version"));
    if (root.hasAttribute(QStringLiteral("Name")))
        setName(root.attribute(QStringLiteral("Name")));
    const QString directory = QFileInfo(fileName).absolutePath();
    docKept = QDomDocument();
    keptChildren.clear();
    stringKeptDirectory = directory;
    int listed = 0;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isCDATASection()) {
            setComment(n.toCDATASection().data());
            continue;
        }
        const QDomElement e = n.toElement();
        if (e.isNull())
            continue;
        const size_t before = getChildren().size();
        doElementRead(directory, e);
        if (e.tagName() != QLatin1String("Child"))
            continue;
        // A child that this program cannot make (of an unknown class, a model of a database that
        // no plug-in serves) stays in the file as it is.
        if (getChildren().size() > before)
            ++listed;
        else
            keptChildren.push_back({docKept.importNode(e, true).toElement(), listed});
    }
    // A child whose file is not there is shown as missing; nothing writes it unless it is edited.
    // Its file is known as not there: one that another program makes meanwhile is not
    // overwritten unasked.
    for (MVCModel* m : getChildren()) {
        auto* child = qobject_cast<MVCModelFile*>(m);
        if (child && !child->getFileName().isEmpty() && !QFileInfo::exists(child->getFileName())) {
            child->doNoteFileOnDisk(child->getFileName());
            child->setMissing(true);
        }
    }
    setLoaded(true);
    if (!keptChildren.empty()) {
        doMessageGeneral(QStringLiteral("WARNING"),
            tr("%1 names files of a kind that this program does not open: %2. They are kept in it as they "
               "are.")
                .arg(QFileInfo(fileName).fileName(), getKeptChildren().join(QStringLiteral(", "))));
    }
    return true;
}

QStringList MVCContainer::getKeptChildren() const
{
    QStringList names;
    for (const KeptChild& kept : keptChildren) {
        const QString location
            = getAbsoluteLocation(stringKeptDirectory, kept.element.attribute(QStringLiteral("Location")));
        names << QStringLiteral("%1 (%2)").arg(
            QDir::toNativeSeparators(location), kept.element.attribute(QStringLiteral("Class")));
    }
    return names;
}

void MVCContainer::doAppendKeptChildren(
    QDomDocument* doc, QDomElement* root, const QString& fileName, int listed, size_t* next) const
{
    const bool moved = QFileInfo(fileName).absolutePath() != stringKeptDirectory;
    for (; *next < keptChildren.size(); ++*next) {
        const KeptChild& kept = keptChildren[*next];
        if (listed >= 0 && kept.position > listed)
            break;
        QDomElement e = doc->importNode(kept.element, true).toElement();
        const QString location = e.attribute(QStringLiteral("Location"));
        if (moved && !location.isEmpty() && !QDir::isAbsolutePath(location)) {
            e.setAttribute(QStringLiteral("Location"),
                getRelativeLocation(fileName, getAbsoluteLocation(stringKeptDirectory, location)));
        }
        root->appendChild(e);
    }
}

QStringList MVCContainer::getMissingFiles() const
{
    QStringList files;
    for (MVCModel* m : getChildren()) {
        auto* child = qobject_cast<MVCModelFile*>(m);
        if (!child)
            continue;
        if (child->getMissing())
            files << child->getFileName();
        if (auto* container = qobject_cast<MVCContainer*>(child))
            files << container->getMissingFiles();
    }
    return files;
}

QDomElement MVCContainer::getNewRootElement(QDomDocument* doc) const
{
    doc->appendChild(doc->createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc->createElement(QString::fromLatin1(metaObject()->className()));
    doc->appendChild(root);
    root.setAttribute(QStringLiteral("Version"), getVersion());
    root.setAttribute(QStringLiteral("Name"), getName());
    return root;
}

QString MVCContainer::getSaveFolder() const
{
    if (!stringWritingFile.isEmpty())
        return QFileInfo(stringWritingFile).absolutePath();
    return MVCModelFile::getSaveFolder();
}

QString MVCContainer::getDocumentName() const
{
    return getName().isEmpty() ? MVCModelFile::getDocumentName() : getName();
}

bool MVCContainer::doDataWrite(const QString& fileName)
{
    const QString writingBefore = stringWritingFile;
    stringWritingFile = fileName;
    const bool written = doWriteFile(fileName);
    stringWritingFile = writingBefore;
    return written;
}

bool MVCContainer::doWriteFile(const QString& fileName)
{
    QDomDocument doc;
    QDomElement root = getNewRootElement(&doc);
    if (!getComment().isEmpty())
        root.appendChild(doc.createCDATASection(getComment()));
    int listedCount = 0;
    size_t kept = 0;
    for (MVCModel* m : getChildren()) {
        auto* child = qobject_cast<MVCModelFile*>(m);
        if (!child)
            continue;
        // A child that is not saved (its chooser cancelled, its file not written) leaves the
        // container's file as it was: it would list the child where it cannot be found again.
        bool listed = true;
        if (!doSaveChild(child, getChildNeedsSave(child), &listed))
            return false;
        if (!listed)
            continue;
        doAppendKeptChildren(&doc, &root, fileName, listedCount++, &kept);
        QDomElement e = doc.createElement(QStringLiteral("Child"));
        e.setAttribute(QStringLiteral("Class"), QString::fromLatin1(child->metaObject()->className()));
        e.setAttribute(QStringLiteral("Location"), getRelativeLocation(fileName, child->getFileName()));
        root.appendChild(e);
    }
    doAppendKeptChildren(&doc, &root, fileName, -1, &kept);
    QString error;
    if (!writeDocument(doc, fileName, &error)) {
        ModalSeam::warning(nullptr, tr("Vantorel"), error);
        return false;
    }
    return true;
}

bool MVCContainer::doDataClear()
{
    const std::list<MVCModel*> children = getModels(QString(), QString(), QString(), 1);
    for (MVCModel* m : children)
        delete m;
    setName(QString());
    setComment(QString());
    setLoaded(false);
    docKept = QDomDocument();
    keptChildren.clear();
    stringKeptDirectory.clear();
    return true;
}

bool MVCContainer::doElementRead(const QString& directory, QDomElement element)
{
    if (element.tagName() != QLatin1String("Child"))
        return true;
    const QString className = element.attribute(QStringLiteral("Class"));
    const QString location = getAbsoluteLocation(directory, element.attribute(QStringLiteral("Location")));
    if (getNewChild(className, location))
        return true;
    vtDiag(DiagChannel::Debug, "MVCContainer", __LINE__, "%s: Unknown child class (%s)",
        metaObject()->className(), qPrintable(className));
    return false;
}

MVCModelFile* MVCContainer::getNewChild(const QString&, const QString&)
{
    return nullptr;
}

bool MVCContainer::getChildNeedsSave(const MVCModelFile* child) const
{
    // A child whose file is not there is written too (it was made here and lives only in
    // memory), unless its file was missing when the container's file was read: that one is
    // written only once the user changed it.
    return child->getFileName().isEmpty() || child->getModified()
        || (!child->getMissing() && !QFileInfo::exists(child->getFileName()));
}

bool MVCContainer::doSaveChild(MVCModelFile* child, bool needsSave, bool* listed)
{
    *listed = true;
    // A file that could not be read, or that was not read yet, is listed as it is: the child
    // holds nothing of it to write (one that went meanwhile is not made again, empty).
    if (child->getUnreadable() || child->getNotRead())
        return true;
    if (pClosePlan && pClosePlan->getAnswer(child) == MVCClosePlan::answerDiscard) {
        // Its changes are thrown away: the file lists it as its file is; one never saved is
        // forgotten.
        *listed = !child->getFileName().isEmpty() && !pClosePlan->getForgets(child);
        return true;
    }
    return !needsSave || child->slotSave();
}

bool MVCContainer::doAskSave(MVCClosePlan* plan, bool asNew)
{
    QString chosen;
    if (!doAskOwnFile(asNew, &chosen))
        return false;
    // The children are asked with the folder of the file that will list them.
    const QString writingBefore = stringWritingFile;
    stringWritingFile = chosen.isEmpty() ? getFileName() : chosen;
    bool answered = true;
    for (MVCModel* m : getChildren()) {
        auto* child = qobject_cast<MVCModelFile*>(m);
        if (!child)
            continue;
        if (child->getUnreadable() || child->getNotRead()) {
            // Its file is listed as it is, but the documents made in it since are saved.
            if (auto* holder = qobject_cast<MVCContainer*>(child); holder && !holder->doAskSaveHeld(plan)) {
                answered = false;
                break;
            }
            continue;
        }
        if (!getChildNeedsSave(child))
            continue;
        if (!child->doAskSave(plan, false)) {
            answered = false;
            break;
        }
    }
    stringWritingFile = writingBefore;
    if (!answered)
        return false;
    // The file that lists the children comes after theirs.
    plan->setAnswer(this, MVCClosePlan::answerSave, chosen);
    plan->add(MVCClosePlan::stageSave, this, [this, plan] { return doSaveAnswered(*plan); });
    return true;
}

bool MVCContainer::doAskSaveHeld(MVCClosePlan* plan)
{
    QStringList held;
    QList<MVCModelFile*> asked;
    for (MVCModel* m : getChildren()) {
        auto* child = qobject_cast<MVCModelFile*>(m);
        if (!child || child->getUnreadable() || child->getNotRead() || !getChildNeedsSave(child))
            continue;
        if (!child->doAskSave(plan, false))
            return false;
        asked.append(child);
    }
    for (MVCModelFile* child : std::as_const(asked)) {
        const QString chosen = plan->getChosenFileName(child);
        held << (chosen.isEmpty() ? child->getFileName() : chosen);
    }
    if (!held.isEmpty())
        ModalSeam::warning(nullptr, tr("Vantorel"),
            tr("%1 could not be read when it was opened, and its file is left as it is: it does not list "
               "the documents made in it since. They are saved in files of their own:\n\n%2")
                .arg(getDocumentName(), held.join(QLatin1Char('\n'))));
    return true;
}

bool MVCContainer::slotClose()
{
    MVCClosePlan plan;
    return doAskEndWork(&plan) && doAskClose(&plan) && plan.run();
}

bool MVCContainer::doAskEndWork(MVCClosePlan* plan)
{
    for (MVCModel* m : getChildren()) {
        auto* file = qobject_cast<MVCModelFile*>(m);
        if (file && !file->doAskEndWork(plan))
            return false;
    }
    return MVCModelFile::doAskEndWork(plan);
}

bool MVCContainer::doAskClose(MVCClosePlan* plan)
{
    for (MVCModel* m : getChildren()) {
        auto* file = qobject_cast<MVCModelFile*>(m);
        if (file && !file->doAskClose(plan))
            return false;
    }
    if (!doAskSaveChanges(plan))
        return false;
    if (plan->getAnswer(this) == MVCClosePlan::answerSave) {
        // Everything the file will list is named before anything is written: a child never saved
        // that was not asked about (it has no changes) is asked for its file now.
        for (MVCModel* m : getChildren()) {
            auto* child = qobject_cast<MVCModelFile*>(m);
            if (!child || !child->getFileName().isEmpty()
                || plan->getAnswer(child) != MVCClosePlan::answerNone)
                continue;
            const QString name = child->getSaveAsFileName();
            if (name.isEmpty())
                return false;
            plan->setAnswer(child, MVCClosePlan::answerSave, name);
            plan->add(MVCClosePlan::stageSave, child, [child, plan] { return child->doSaveAnswered(*plan); });
        }
        plan->add(MVCClosePlan::stageSave, this, [this, plan] { return doSaveAnswered(*plan); });
    }
    plan->add(MVCClosePlan::stageClose, this, [this, plan] { return doClose(*plan); });
    return true;
}

bool MVCContainer::doSaveAnswered(const MVCClosePlan& plan)
{
    const MVCClosePlan* before = pClosePlan;
    pClosePlan = &plan;
    const bool saved = MVCModelFile::doSaveAnswered(plan);
    pClosePlan = before;
    return saved;
}

bool MVCContainer::doClose(const MVCClosePlan& plan)
{
    // The children have closed (their steps come first); a container never saved that the user
    // did not want saved goes with them.
    doMessagesGone(this);
    if (plan.getForgets(this) && doForget())
        return true;
    if (!MVCModel::slotCloseEditor())
        return false;
    doDataClear();
    setFileName(QString());
    setModified(false);
    return true;
}
