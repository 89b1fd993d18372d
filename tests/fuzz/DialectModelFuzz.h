// The fuzz target of a dialect's model file, shared by the four dialects: an input is read as a
// model file of the dialect, then the model is validated, searched, scripted (the drop and the
// create part, and each object alone) and exported as the printed report's HTML (pictures and
// pages in memory), and saved. The saved file is read into a new model and saved again: the two
// saves must be the same bytes, or the input is a finding (a setting or a definition that a save
// and reopen changes).
#pragma once

#include "DObject.h"
#include "FGWReport.h"
#include "FuzzTarget.h"
#include "ModalSeam.h"
#include "PMExportFiles.h"
#include "PMModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace DialectModelFuzz {

// Stops the run with what was found: libFuzzer keeps the input, the ordinary test fails on it.
[[noreturn]] inline void fail(const char* what, const QByteArray& first, const QByteArray& second)
{
    qsizetype at = 0;
    while (at < first.size() && at < second.size() && first.at(at) == second.at(at))
        ++at;
    std::fprintf(stderr, "%s at byte %lld:\n--- first\n%s\n--- second\n%s\n", what, static_cast<long long>(at),
        first.mid(qMax<qsizetype>(0, at - 200), 400).constData(),
        second.mid(qMax<qsizetype>(0, at - 200), 400).constData());
    std::abort();
}

// The bytes of `model` saved to `path` through the model's own writer; empty when the save failed.
inline QByteArray saved(PMModel* model, const QString& path)
{
    if (!model->doDataWrite(path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

template<class Model>
int run(const uint8_t* data, size_t size, const char* suffix)
{
    ModalSeam::ScriptedAnswers quiet; // a broken file's message box is answered at once
    const QString fileName = QStringLiteral("fuzz.") + QLatin1String(suffix);
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    Model model(nullptr);
    if (!model.doDataReadContent(content, fileName))
        return 0;

    model.doValidate(FGWObjectPathItem::valueTypeValidate, FGWObjectPathList());
    model.doFind(FGWObjectPathItem::valueTypeFind, QStringLiteral("a"));
    model.getSQLDrop(true);
    model.getSQLCreate(true);
    for (MVCModel* child : model.getChildren()) {
        child->getSQLCreate(true);
        child->getSQLDrop(true);
    }
    {
        PMExportFiles exporter(&model, QString());
        model.getExportModelDetails(&exporter, true);
        model.getExportObjectsList(&exporter, true);
        model.getExportTablesDetails(&exporter, true);
        model.getExportInheritancesDetails(&exporter, true);
        model.getExportViewsDetails(&exporter, true);
        model.getExportProceduresDetails(&exporter, true);
        model.getExportFunctionsDetails(&exporter, true);
        model.getExportTriggersDetails(&exporter, true);
        model.getExportSequencesDetails(&exporter, true);
        model.getExportDomainsDetails(&exporter, true);
    }
    FGWReport::clearImageResources();

    QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString first = dir.filePath(QStringLiteral("first.") + QLatin1String(suffix));
    const QByteArray firstBytes = saved(&model, first);
    if (firstBytes.isEmpty())
        return 0;
    Model reopened(nullptr);
    if (!reopened.doDataReadContent(firstBytes, first))
        fail("a saved model could not be read again", firstBytes, QByteArray());
    const QByteArray secondBytes = saved(&reopened, dir.filePath(QStringLiteral("second.") + QLatin1String(suffix)));
    if (secondBytes != firstBytes)
        fail("a model saved, reopened and saved again changed", firstBytes, secondBytes);
    return 0;
}

} // namespace DialectModelFuzz
