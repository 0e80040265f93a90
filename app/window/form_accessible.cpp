// form_accessible.cpp: the main window's accessible role.
#include "form_accessible.h"

#include "Unit1.h"

#include <QAccessibleWidget>

namespace corvane {

namespace {

QAccessibleInterface *formFactory(const QString &className, QObject *object)
{
    // Qt offers the factory each class name up the object's inheritance chain, so a subclass of
    // TForm1 matches too. Null leaves other objects to Qt's remaining factories.
    if (className == QLatin1String(TForm1::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installFormAccessibility()
{
    // The static's initializer runs on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace corvane
