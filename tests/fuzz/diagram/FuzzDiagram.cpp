// Fuzz target of the diagram reader: an input is read as a diagram file, then every shape is
// painted (on screen and for output, with its handles), hit-tested and saved again, the steps in
// which numbers read from a file end up in arithmetic.
#include "DDiagram.h"
#include "DObject.h"
#include "FuzzTarget.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"

#include <QImage>
#include <QPainter>

int vtFuzzOne(const uint8_t* data, size_t size)
{
    ModalSeam::ScriptedAnswers quiet; // a broken file's message box is answered at once
    DDiagram diagram(nullptr);
    const QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!diagram.doDataReadContent(content, QStringLiteral("fuzz.DDiagram")))
        return 0;

    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QList<DObject*> shapes = diagram.getObjects();
    for (DObject* shape : shapes) {
        if (!shape->getDefaultsLoaded())
            shape->doLoadDefaults();
        shape->doPaint(&painter, DObject::paintModeScreen);
        shape->doPaint(&painter, DObject::paintModeOutput);
        shape->select(true);
        shape->doPaintHandles(&painter);
        const QRect bounds = shape->boundingRect();
        shape->objectUnderPoint(bounds.center());
        shape->handleUnderPoint(bounds.topLeft());
    }
    painter.end();

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("DDiagram"));
    document.appendChild(root);
    diagram.doSave(&document, &root);
    MVCXmlWriter::toByteArray(document, 1);
    return 0;
}
