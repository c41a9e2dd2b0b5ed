#include "PortsDialog.h"

#include "ComPorts.h"
#include "PortField.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <climits>
#include <utility>

namespace {

// The list shows each found device with its maker and product; picking one
// puts only its path into the field.
class DeviceItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString description = index.data(Qt::ToolTipRole).toString();
        if (!description.isEmpty())
            option->text += QStringLiteral("   ") + description;
    }
};

} // namespace

TPortsDialog::TPortsDialog(const QList<TSerialDevice>& found, QWidget* parent)
    : QDialog(parent)
    , found_(found)
{
    setWindowTitle(tr("Anschlüsse einrichten"));
    auto* form = new QFormLayout;
    for (int number = 1; number <= Ports; ++number) {
        auto* field = new TPortField(QStringLiteral("COM%1").arg(number));
        field->setItemDelegate(new DeviceItemDelegate(field));
        field->setMinimumContentsLength(40);
        field->lineEdit()->setPlaceholderText(tr("Standard: %1").arg(ComDefaultPath(number)));
        for (const TSerialDevice& device : found_) {
            field->addItem(device.Path);
            field->setItemData(field->count() - 1, device.Description, Qt::ToolTipRole);
        }
        field->setEditText(ComPortSetting(number));
        fields_[number - 1] = field;

        auto* state = new QLabel;
        state->setWordWrap(true);
        states_[number - 1] = state;
        auto* label = new QLabel(QStringLiteral("COM&%1").arg(number));
        label->setBuddy(field);
        auto* column = new QVBoxLayout;
        column->addWidget(field);
        column->addWidget(state);
        form->addRow(label, column);
        connect(field, &QComboBox::editTextChanged, this, [this, number] { ShowState(number); });
        ShowState(number);
    }

    message_ = new QLabel;
    message_->setWordWrap(true);
    QPalette warning = message_->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    message_->setPalette(warning);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TPortsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPortsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(message_);
    layout->addWidget(buttons);
}

QString TPortsDialog::TypedPath(int number) const { return PathField(number)->currentText().trimmed(); }

void TPortsDialog::ShowState(int number)
{
    const QString path = TypedPath(number);
    const QString shown = path.isEmpty() ? ComDefaultPath(number) : path;
    QString state = Refusal(path);
    if (state.isEmpty())
        state = DescribeSerialPath(shown, found_);
    PathState(number)->setText(path.isEmpty() ? tr("Standard, %1").arg(state) : state);
}

QString TPortsDialog::Refusal(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (!path.startsWith(u'/'))
        return tr("kein absoluter Pfad: er muss mit / beginnen");
    if (path.toUtf8().size() >= PATH_MAX)
        return tr("Pfad zu lang");
    if (path.contains(u'\n') || path.contains(u'\r'))
        return tr("Pfad mit Zeilenumbruch");
    if (PathKind(path) == TPathKind::NotADevice)
        return tr("kein serielles Gerät");
    return {};
}

void TPortsDialog::accept()
{
    // Settings left as they were are neither judged again nor written; one
    // that an older version stored with blanks around it loses them.
    QMap<int, QString> changed;
    for (int number = 1; number <= Ports; ++number) {
        const QString path = TypedPath(number);
        const QString setting = ComPortSetting(number);
        if (path == setting)
            continue;
        const QString refusal = path == setting.trimmed() ? QString() : Refusal(path);
        if (!refusal.isEmpty()) {
            message_->setText(tr("COM%1: %2. Nichts wurde gespeichert.").arg(QString::number(number), refusal));
            PathField(number)->setFocus();
            return;
        }
        changed.insert(number, path);
    }
    chosen_ = std::move(changed);
    QDialog::accept();
}

void TPortsDialog::ShowNotWritten() { message_->setText(tr("KAVTO.INI konnte nicht geschrieben werden.")); }
