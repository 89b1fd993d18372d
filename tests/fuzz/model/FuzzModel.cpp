// Fuzz target of the physical-model reader: an input is read as a model file of the test dialect,
// then the model is validated, every object is painted, scripted (create and drop) and searched,
// and the model is saved again: the steps that use what the objects read from the file.
#include "DObject.h"
#include "FuzzTarget.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"
#include "TSModel.h"

#include <QImage>
#include <QPainter>

int vtFuzzOne(const uint8_t* data, size_t size)
{
    ModalSeam::ScriptedAnswers quiet; // a broken file's message box is answered at once
    TSModel model;
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!model.doDataReadContent(content, QStringLiteral("fuzz.TSModel")))
        return 0;

    model.doValidate(FGWObjectPathItem::valueTypeValidate, FGWObjectPathList());
    model.doFind(FGWObjectPathItem::valueTypeFind, QStringLiteral("a"));

    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const std::vector<MVCModel*> children = model.getChildren();
    for (MVCModel* child : children) {
        child->getSQLCreate(true);
        child->getSQLDrop(true);
        if (DObject* shape = qobject_cast<DObject*>(child)) {
            shape->doPaint(&painter, DObject::paintModeScreen);
            shape->doPaint(&painter, DObject::paintModeOutput);
        }
    }
    painter.end();

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("TSModel"));
    document.appendChild(root);
    model.doSave(&document, &root);
    MVCXmlWriter::toByteArray(document, 1);
    return 0;
}
