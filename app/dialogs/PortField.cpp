#include "PortField.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Qt's own combo box interface takes the text for the name on Linux and
// leaves the port to the label, which not every screen reader follows; this
// one keeps the name and gives the text as the value. Like Qt's, it has the
// list and the line edit as children and opens the list as its action.
class PortFieldAccessible : public QAccessibleWidget {
public:
    explicit PortFieldAccessible(TPortField* field)
        : QAccessibleWidget(field, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Field()->currentText() : QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(Parts().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QObjectList parts = Parts();
        return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(Parts().indexOf(child->object())) : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (Field()->view()->isVisible())
            Field()->hidePopup();
        else
            Field()->showPopup();
    }

private:
    QComboBox* Field() const { return static_cast<QComboBox*>(widget()); }
    QObjectList Parts() const { return {Field()->view(), Field()->lineEdit()}; }
};

QAccessibleInterface* PortFieldInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String(TPortField::staticMetaObject.className()))
        return nullptr;
    return new PortFieldAccessible(static_cast<TPortField*>(object));
}

} // namespace

TPortField::TPortField(const QString& port, QWidget* parent)
    : QComboBox(parent)
{
    // Installed once; the first field asked for its interface already finds it.
    QAccessible::installFactory(PortFieldInterface);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Whichever of the two a screen reader announces, it names the port.
    setAccessibleName(port);
    lineEdit()->setAccessibleName(port);
}
