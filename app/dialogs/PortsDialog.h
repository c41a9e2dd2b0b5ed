#pragma once

#include "ComPorts.h"
#include "SerialDevices.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <array>

class QComboBox;
class QLabel;

// Sets up what COM1 to COM5 mean: for each an editable list of the serial
// devices found, or any path typed in, without the blanks around it; empty
// means the system's default. "OK" takes the settings that changed once each
// can be a port setting; the dialog writes nothing, so that whoever opened it
// may still ask about what the change would leave before writing it.
class TPortsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int Ports = ComPortCount;

    explicit TPortsDialog(const QList<TSerialDevice>& found, QWidget* parent = nullptr);

    QComboBox* PathField(int number) const { return fields_[number - 1]; }
    QLabel* PathState(int number) const { return states_[number - 1]; }
    // Why the last "OK" was refused, empty when nothing was.
    QLabel* Message() const { return message_; }
    // What the last "OK" took: each port whose setting changed, to its new
    // path, as SetComPortSettings takes them.
    const QMap<int, QString>& Chosen() const { return chosen_; }
    // The settings taken could not be written: the dialog, shown again, says so.
    void ShowNotWritten();

    void accept() override;

private:
    // What the field of COMn holds, without the blanks a paste or a slip
    // left around it: a path with them never opens.
    QString TypedPath(int number) const;
    // Why the path cannot be a port setting, empty when it can.
    static QString Refusal(const QString& path);
    void ShowState(int number);

    QList<TSerialDevice> found_;
    std::array<QComboBox*, Ports> fields_{};
    std::array<QLabel*, Ports> states_{};
    QLabel* message_ = nullptr;
    QMap<int, QString> chosen_;
};
