<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Channels</name>
    <message>
        <source>%1 Volt</source>
        <translation>%1 volts</translation>
    </message>
    <message>
        <source>%1 Lux</source>
        <translation>%1 lux</translation>
    </message>
    <message>
        <source>Lärm: %1</source>
        <translation>Noise: %1</translation>
    </message>
    <message>
        <source>Fehler.</source>
        <translation>Error.</translation>
    </message>
    <message>
        <source>Spannung</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Licht</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Widerstand</source>
        <translation>Resistance</translation>
    </message>
    <message>
        <source>Lärm</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>Batterie</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Spannung</source>
        <comment>list</comment>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Licht</source>
        <comment>list</comment>
        <translation>Light</translation>
    </message>
    <message>
        <source>Temperatur</source>
        <comment>list</comment>
        <translation>Temp.</translation>
    </message>
    <message>
        <source>Widerstand</source>
        <comment>list</comment>
        <translation>Resistance</translation>
    </message>
    <message>
        <source>Lärm</source>
        <comment>list</comment>
        <translation>Noise</translation>
    </message>
    <message>
        <source>Batterie</source>
        <comment>list</comment>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Eingang</source>
        <comment>list</comment>
        <translation>Input</translation>
    </message>
</context>
<context>
    <name>ChartOutput</name>
    <message>
        <source>%1: %2, %3, %4</source>
        <extracomment>The line above a printed chart: kind, channel, duration, date and time.</extracomment>
        <translation>%1: %2, %3, %4</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Kavto Eins: Messwerte des Kavto-Messgeräts anzeigen, speichern und aufzeichnen</source>
        <translation>Kavto Eins: show, store and record readings of the Kavto measuring device</translation>
    </message>
    <message>
        <source>Mit einem simulierten Gerät (kavto-sim) starten. Es steht nur für diesen Lauf am ersten nicht eingerichteten Anschluss und wird nicht in KAVTO.INI gespeichert.</source>
        <translation>Start with a simulated device (kavto-sim). It is used for this run only, on the first port that is not set up, and is not saved in KAVTO.INI.</translation>
    </message>
    <message>
        <source>Mit --sim: die Zeit des simulierten Geräts N-mal schneller laufen lassen (0 &lt; N &lt;= %1), damit lange Messungen in Sekunden enden.</source>
        <translation>With --sim: run the simulated device&apos;s clock N times faster (0 &lt; N &lt;= %1), so that long measurements finish in seconds.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Eine gespeicherte Messung (.csv) beim Start öffnen.</source>
        <translation>Open a saved measurement (.csv) at start.</translation>
    </message>
    <message>
        <source>[DATEI]</source>
        <translation>[FILE]</translation>
    </message>
    <message>
        <source>Es lässt sich nur eine Datei öffnen, nicht %1.</source>
        <translation>Only one file can be opened, not %1.</translation>
    </message>
    <message>
        <source>--speed gilt nur mit --sim.</source>
        <translation>--speed works only with --sim.</translation>
    </message>
    <message>
        <source>--speed braucht eine Zahl größer als 0 und höchstens %1, nicht „%2“.</source>
        <translation>--speed needs a number greater than 0 and at most %1, not “%2”.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Messungen (*.csv);;Alle Dateien (*)</source>
        <translation>Measurements (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Messung speichern unter</source>
        <translation>Save measurement as</translation>
    </message>
    <message>
        <source>Messung öffnen</source>
        <translation>Open measurement</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Diagramm exportieren</source>
        <translation>Export chart</translation>
    </message>
</context>
<context>
    <name>FileWrite</name>
    <message>
        <source>Keine Berechtigung</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Datei oder Ordner nicht gefunden</source>
        <translation>File or folder not found</translation>
    </message>
    <message>
        <source>Kein Platz auf dem Gerät</source>
        <translation>No space left on the device</translation>
    </message>
    <message>
        <source>Datei zu groß für das Gerät</source>
        <translation>File too large for the device</translation>
    </message>
    <message>
        <source>Das Gerät ist schreibgeschützt</source>
        <translation>The device is read-only</translation>
    </message>
    <message>
        <source>Name zu lang</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Ein Teil des Pfads ist kein Ordner</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>Eine Datei dieses Namens ist schon da</source>
        <translation>A file of that name is already there</translation>
    </message>
    <message>
        <source>Das ist ein Ordner</source>
        <translation>That is a folder</translation>
    </message>
    <message>
        <source>Zu viele symbolische Verknüpfungen im Pfad</source>
        <translation>Too many symbolic links in the path</translation>
    </message>
    <message>
        <source>Zu viele offene Dateien</source>
        <translation>Too many open files</translation>
    </message>
</context>
<context>
    <name>LoggerDurations</name>
    <message>
        <source>Sekunden</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Stunden</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>60 Messpunkte, Dauer %1 s, Intervall %2 s</source>
        <translation>60 points, duration %1 s, interval %2 s</translation>
    </message>
    <message>
        <source>7,5 Sekunden</source>
        <translation>7.5 seconds</translation>
    </message>
    <message>
        <source>15 Sekunden</source>
        <translation>15 seconds</translation>
    </message>
    <message>
        <source>30 Sekunden</source>
        <translation>30 seconds</translation>
    </message>
    <message>
        <source>45 Sekunden</source>
        <translation>45 seconds</translation>
    </message>
    <message>
        <source>60 Sekunden</source>
        <translation>60 seconds</translation>
    </message>
    <message>
        <source>  2 Minuten</source>
        <translation>  2 minutes</translation>
    </message>
    <message>
        <source>  5 Minuten</source>
        <translation>  5 minutes</translation>
    </message>
    <message>
        <source>10 Minuten</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>20 Minuten</source>
        <translation>20 minutes</translation>
    </message>
    <message>
        <source>30 Minuten</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>45 Minuten</source>
        <translation>45 minutes</translation>
    </message>
    <message>
        <source>60 Minuten</source>
        <translation>60 minutes</translation>
    </message>
    <message>
        <source>  2 Stunden</source>
        <translation>  2 hours</translation>
    </message>
    <message>
        <source>  3 Stunden</source>
        <translation>  3 hours</translation>
    </message>
    <message>
        <source>  4 Stunden</source>
        <translation>  4 hours</translation>
    </message>
    <message>
        <source>  6 Stunden</source>
        <translation>  6 hours</translation>
    </message>
    <message>
        <source>  8 Stunden</source>
        <translation>  8 hours</translation>
    </message>
    <message>
        <source>10 Stunden</source>
        <translation>10 hours</translation>
    </message>
    <message>
        <source>12 Stunden</source>
        <translation>12 hours</translation>
    </message>
    <message>
        <source>24 Stunden</source>
        <translation>24 hours</translation>
    </message>
</context>
<context>
    <name>MeasurementCsvReader</name>
    <message>
        <source>erwartet „%1“, gefunden „%2“</source>
        <translation>expected “%1”, found “%2”</translation>
    </message>
    <message>
        <source>die Datei ist leer</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>kein UTF-8-Text (Binärdaten?)</source>
        <translation>not UTF-8 text (binary data?)</translation>
    </message>
    <message>
        <source>Steuerzeichen im Text (Binärdaten?)</source>
        <translation>control characters in the text (binary data?)</translation>
    </message>
    <message>
        <source>die Zeile endet nicht mit CR LF: die Datei ist unvollständig</source>
        <translation>the line does not end with CR LF: the file is incomplete</translation>
    </message>
    <message>
        <source>die Zeile endet mit LF statt mit CR LF</source>
        <translation>the line ends with LF instead of CR LF</translation>
    </message>
    <message>
        <source>unbekannte Art „%1“</source>
        <translation>unknown kind of measurement “%1”</translation>
    </message>
    <message>
        <source>unbekannter Kanal „%1“</source>
        <translation>unknown channel “%1”</translation>
    </message>
    <message>
        <source>die Dauer „%1“ ist keine Zahl</source>
        <translation>the duration “%1” is not a number</translation>
    </message>
    <message>
        <source>„%1“ s ist keine Dauer der Liste für „%2“</source>
        <translation>“%1” s is not one of the durations offered for “%2”</translation>
    </message>
    <message>
        <source>mehr als die %1 Messpunkte von „%2“ über %3 s</source>
        <translation>more than the %1 readings that “%2” takes in %3 s</translation>
    </message>
    <message>
        <source>die Zeit „%1“ hat nicht drei Nachkommastellen</source>
        <translation>the time “%1” does not have three decimal places</translation>
    </message>
    <message>
        <source>die Zeit „%1“ ist keine Zahl</source>
        <translation>the time “%1” is not a number</translation>
    </message>
    <message>
        <source>die Zeit „%1“ passt nicht zum Takt von %2 s, erwartet %3</source>
        <translation>the time “%1” does not match the interval of %2 s, expected %3</translation>
    </message>
    <message>
        <source>die Zeit geht zurück: „%1“ nach %2</source>
        <translation>the time “%1” is earlier than the time before it, %2</translation>
    </message>
    <message>
        <source>die Zeit „%1“ liegt nicht vor dem Ende bei %2 s</source>
        <translation>the time “%1” is not before the end of the measurement at %2 s</translation>
    </message>
    <message>
        <source>der Rohwert „%1“ ist keine ganze Zahl</source>
        <translation>the raw count “%1” is not a whole number</translation>
    </message>
    <message>
        <source>ein Wert zum Rohwert %1, der für keine Antwort steht</source>
        <translation>a value for the raw count %1, which means that the device did not reply</translation>
    </message>
    <message>
        <source>der Wert zum Rohwert %1 fehlt</source>
        <translation>the value for the raw count %1 is missing</translation>
    </message>
    <message>
        <source>der Wert „%1“ ist keine Zahl</source>
        <translation>the value “%1” is not a number</translation>
    </message>
    <message>
        <source>der Wert „%1“ passt nicht zum Rohwert %2, erwartet „%3“</source>
        <translation>the value “%1” does not match the raw count %2, expected “%3”</translation>
    </message>
    <message>
        <source>die Datei endet vor den Messpunkten</source>
        <translation>the file ends before the readings</translation>
    </message>
    <message>
        <source>die Datei endet nach %1 von %2 Messpunkten</source>
        <translation>the file ends after %1 of %2 readings</translation>
    </message>
    <message>
        <source>die Datei endet ohne Messpunkte</source>
        <translation>the file ends without readings</translation>
    </message>
    <message>
        <source>leere Zeile</source>
        <translation>empty line</translation>
    </message>
    <message>
        <source>%1 Felder erwartet, %2 gefunden</source>
        <translation>expected %1 fields, found %2</translation>
    </message>
    <message>
        <source>%1 Felder erwartet, mehr gefunden</source>
        <translation>expected %1 fields, found more</translation>
    </message>
    <message>
        <source>ein Anführungszeichen wird nicht geschlossen</source>
        <translation>a quotation mark is never closed</translation>
    </message>
    <message>
        <source>Text nach dem schließenden Anführungszeichen</source>
        <translation>text after the closing quotation mark</translation>
    </message>
    <message>
        <source>ein Anführungszeichen mitten im Feld</source>
        <translation>a quotation mark in the middle of a field</translation>
    </message>
    <message>
        <source>„%1“ hat ein Dezimalkomma, die Zahlen ab Zeile %2 haben einen Dezimalpunkt</source>
        <translation>“%1” has a decimal comma, but the numbers from line %2 on have a decimal point</translation>
    </message>
    <message>
        <source>„%1“ hat einen Dezimalpunkt, die Zahlen ab Zeile %2 haben ein Dezimalkomma</source>
        <translation>“%1” has a decimal point, but the numbers from line %2 on have a decimal comma</translation>
    </message>
    <message>
        <source>anders geschrieben als von Kavto Eins, erwartet „%1“</source>
        <translation>not written the way Kavto Eins writes it, expected “%1”</translation>
    </message>
    <message>
        <source>größer als 1 MiB</source>
        <translation>larger than 1 MiB</translation>
    </message>
    <message>
        <source>erwartet „%1“ oder „%2“, gefunden „%3“</source>
        <translation>expected “%1” or “%2”, found “%3”</translation>
    </message>
    <message>
        <source>„%1“ ist kein Zeitpunkt der Form JJJJ-MM-TT hh:mm:ss+hh:mm</source>
        <translation>“%1” is not a date and time in the form YYYY-MM-DD hh:mm:ss+hh:mm</translation>
    </message>
    <message>
        <source>die Zeit „%1“ des ersten Messpunkts ist nicht 0</source>
        <translation>the time “%1” of the first reading is not 0</translation>
    </message>
    <message>
        <source>einen Rohwert %1 gibt es bei „%2“ auf dem Kanal „%3“ nicht</source>
        <translation>a raw count of %1 does not occur in “%2” on the channel “%3”</translation>
    </message>
    <message>
        <source>Neustarts gibt es nur beim „%1“</source>
        <translation>only a “%1” has restarts</translation>
    </message>
    <message>
        <source>der Neustart „%1“ liegt jenseits jeder möglichen Dauer</source>
        <translation>the restart “%1” lies beyond any possible duration</translation>
    </message>
    <message>
        <source>die Neustarts steigen nicht: „%1“ nach %2</source>
        <translation>the restarts do not rise: “%1” after %2</translation>
    </message>
    <message>
        <source>„%1“ s ist nicht der letzte Neustart bei %2 s plus eine Dauer der Liste für „%3“</source>
        <translation>“%1” s is not the last restart at %2 s plus a duration of the list for “%3”</translation>
    </message>
    <message>
        <source>die Zeit „%1“ liegt nicht vor dem Ende des Teils, der bei %2 s beginnt und %3 s dauert</source>
        <translation>the time “%1” does not lie before the end of the part that begins at %2 s and lasts %3 s</translation>
    </message>
    <message>
        <source>mehr als die %1 Messpunkte von %2 s im Teil ab %3 s</source>
        <translation>more than the %1 readings of %2 s in the part from %3 s</translation>
    </message>
    <message>
        <source>kein Messpunkt zum Neustart bei %1 s</source>
        <translation>no reading at the restart at %1 s</translation>
    </message>
    <message>
        <source>mindestens %1 Felder erwartet, %2 gefunden</source>
        <translation>expected at least %1 fields, found %2</translation>
    </message>
</context>
<context>
    <name>MeasurementFile</name>
    <message>
        <source>„%1“ ist keine Messung von Kavto Eins: Zeile %2: %3</source>
        <translation>“%1” is not a measurement saved by Kavto Eins: line %2: %3</translation>
    </message>
    <message>
        <source>„%1“ ist keine Messung von Kavto Eins: %2</source>
        <translation>“%1” is not a measurement saved by Kavto Eins: %2</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht öffnen: %2</source>
        <translation>“%1” cannot be opened: %2</translation>
    </message>
    <message>
        <source>„%1“ ist keine Datei</source>
        <translation>“%1” is not a file</translation>
    </message>
    <message>
        <source>Messen</source>
        <translation>Logger</translation>
    </message>
    <message>
        <source>Zeitschreiber</source>
        <translation>Recorder</translation>
    </message>
</context>
<context>
    <name>PortRefusals</name>
    <message>
        <source>Keine Berechtigung für %1.
Einmal im Terminal „sudo usermod -aG %2 $USER“ eingeben,
dann ab- und wieder anmelden (manche Desktops: neu starten).</source>
        <translation>No permission for %1.
Enter “sudo usermod -aG %2 $USER” in a terminal once,
then log out and back in (on some desktops: restart).</translation>
    </message>
    <message>
        <source>%1 wird von einem anderen Programm benutzt.</source>
        <translation>%1 is in use by another program.</translation>
    </message>
    <message>
        <source>Kein Gerät unter %1. Ist der Adapter eingesteckt?</source>
        <translation>No device at %1. Is the adapter plugged in?</translation>
    </message>
    <message>
        <source>%1 ist kein serielles Gerät.</source>
        <translation>%1 is not a serial device.</translation>
    </message>
    <message>
        <source>%1 ist das Terminal eines laufenden Programms, kein Gerät.</source>
        <translation>%1 is the terminal of a running program, not a device.</translation>
    </message>
    <message>
        <source>%1 nimmt die Einstellungen 9600 Baud, 8 Datenbits, 2 Stoppbits nicht an.</source>
        <translation>%1 does not accept the settings 9600 baud, 8 data bits, 2 stop bits.</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen.</source>
        <translation>%1 cannot be opened.</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>no permission</translation>
    </message>
    <message>
        <source>von einem anderen Programm benutzt</source>
        <translation>in use by another program</translation>
    </message>
    <message>
        <source>kein Gerät gefunden</source>
        <translation>no device found</translation>
    </message>
    <message>
        <source>kein serielles Gerät</source>
        <translation>not a serial device</translation>
    </message>
    <message>
        <source>Terminal eines anderen Programms</source>
        <translation>another program&apos;s terminal</translation>
    </message>
    <message>
        <source>Einstellungen nicht angenommen</source>
        <translation>settings not accepted</translation>
    </message>
    <message>
        <source>lässt sich nicht öffnen</source>
        <translation>cannot be opened</translation>
    </message>
</context>
<context>
    <name>RangeFigures</name>
    <message>
        <source>%1 ohne Antwort</source>
        <translation>%1 without reply</translation>
    </message>
    <message>
        <source>Mittelwert = %1   s = %2</source>
        <translation>Mean = %1   s = %2</translation>
    </message>
    <message>
        <source>Steigung = %1 /s ± %2</source>
        <translation>Slope = %1 /s ± %2</translation>
    </message>
    <message>
        <source>Achsenabschnitt = %1   r² = %2</source>
        <translation>Intercept = %1   r² = %2</translation>
    </message>
</context>
<context>
    <name>Readings</name>
    <message>
        <source>Zeit / s</source>
        <translation>Time / s</translation>
    </message>
    <message>
        <source>Rohwert</source>
        <translation>Raw count</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>ohne Antwort</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>kein Rohwert</source>
        <translation>no raw count</translation>
    </message>
    <message>
        <source>Das Gerät gab keine Antwort.</source>
        <translation>The device gave no reply.</translation>
    </message>
    <message>
        <source>Zeit in Sekunden</source>
        <translation>Time in seconds</translation>
    </message>
    <message>
        <source>Messpunkt %1</source>
        <translation>Reading %1</translation>
    </message>
    <message>
        <source>Zeit unbekannt</source>
        <translation>Time unknown</translation>
    </message>
    <message>
        <source>Kanal unbekannt</source>
        <translation>Channel unknown</translation>
    </message>
</context>
<context>
    <name>RecorderDurations</name>
    <message>
        <source>   1 Sekunde</source>
        <translation>   1 second</translation>
    </message>
    <message>
        <source>   2 Sekunden</source>
        <translation>   2 seconds</translation>
    </message>
    <message>
        <source>   5 Sekunden</source>
        <translation>   5 seconds</translation>
    </message>
    <message>
        <source> 10 Sekunden</source>
        <translation> 10 seconds</translation>
    </message>
    <message>
        <source> 20 Sekunden</source>
        <translation> 20 seconds</translation>
    </message>
    <message>
        <source> 30 Sekunden</source>
        <translation> 30 seconds</translation>
    </message>
    <message>
        <source> 50 Sekunden</source>
        <translation> 50 seconds</translation>
    </message>
    <message>
        <source> 60 Sekunden</source>
        <translation> 60 seconds</translation>
    </message>
    <message>
        <source>   2 Minuten</source>
        <translation>   2 minutes</translation>
    </message>
    <message>
        <source>   5 Minuten</source>
        <translation>   5 minutes</translation>
    </message>
    <message>
        <source> 10 Minuten</source>
        <translation> 10 minutes</translation>
    </message>
    <message>
        <source> 20 Minuten</source>
        <translation> 20 minutes</translation>
    </message>
    <message>
        <source> 30 Minuten</source>
        <translation> 30 minutes</translation>
    </message>
    <message>
        <source> 50 Minuten</source>
        <translation> 50 minutes</translation>
    </message>
    <message>
        <source> 60 Minuten</source>
        <translation> 60 minutes</translation>
    </message>
    <message>
        <source>   2 Stunden</source>
        <translation>   2 hours</translation>
    </message>
    <message>
        <source>   3 Stunden</source>
        <translation>   3 hours</translation>
    </message>
    <message>
        <source>   4 Stunden</source>
        <translation>   4 hours</translation>
    </message>
    <message>
        <source>   6 Stunden</source>
        <translation>   6 hours</translation>
    </message>
    <message>
        <source>   8 Stunden</source>
        <translation>   8 hours</translation>
    </message>
    <message>
        <source> 10 Stunden</source>
        <translation> 10 hours</translation>
    </message>
    <message>
        <source> 12 Stunden</source>
        <translation> 12 hours</translation>
    </message>
    <message>
        <source> 24 Stunden</source>
        <translation> 24 hours</translation>
    </message>
</context>
<context>
    <name>Runs</name>
    <message>
        <source>Lauf %1: %2</source>
        <translation>Run %1: %2</translation>
    </message>
    <message>
        <source>Lauf %1: %2, %3</source>
        <translation>Run %1: %2, %3</translation>
    </message>
    <message>
        <source>Lauf %1</source>
        <translation>Run %1</translation>
    </message>
    <message>
        <source>wird gezeigt</source>
        <translation>shown</translation>
    </message>
    <message>
        <source>anderer Kanal</source>
        <translation>other channel</translation>
    </message>
    <message>
        <source>höchstens %1 Läufe zugleich</source>
        <translation>at most %1 runs at once</translation>
    </message>
    <message>
        <source>Rohwerte</source>
        <translation>Raw counts</translation>
    </message>
    <message>
        <source> (Start unbekannt)</source>
        <translation> (start unknown)</translation>
    </message>
</context>
<context>
    <name>SerialDevices</name>
    <message>
        <source>nicht vorhanden</source>
        <translation>not present</translation>
    </message>
    <message>
        <source>kein serielles Gerät</source>
        <translation>not a serial device</translation>
    </message>
    <message>
        <source>serielles Gerät</source>
        <translation>serial device</translation>
    </message>
    <message>
        <source>Gerät, nicht als serieller Anschluss erkannt</source>
        <translation>device not recognised as a serial port</translation>
    </message>
</context>
<context>
    <name>TDemoDevice</name>
    <message>
        <source>%1 startet nicht: %2</source>
        <translation>%1 could not be started: %2</translation>
    </message>
    <message>
        <source>%1 nennt kein Pseudo-Terminal, an dem es dient</source>
        <translation>%1 did not say which pseudo-terminal it serves on</translation>
    </message>
    <message>
        <source>kavto-sim ist weder neben kavto noch auf PATH zu finden</source>
        <translation>kavto-sim is neither next to kavto nor on PATH</translation>
    </message>
    <message>
        <source>kein simuliertes Gerät: %1</source>
        <translation>no simulated device: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Externe Messung</source>
        <translation>Stored measurement</translation>
    </message>
    <message>
        <source>Online Messung</source>
        <translation>Live recording</translation>
    </message>
    <message>
        <source>COM&amp;%1 (simuliertes Gerät)</source>
        <translation>COM&amp;%1 (simulated device)</translation>
    </message>
    <message>
        <source>COM nicht geöffnet!</source>
        <translation>COM port not opened!</translation>
    </message>
    <message>
        <source>Simuliertes Gerät an COM%1</source>
        <translation>Simulated device on COM%1</translation>
    </message>
    <message>
        <source>Simuliertes Gerät beendet</source>
        <translation>Simulated device has stopped</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>„%1“ gibt es schon. Ersetzen?</source>
        <translation>“%1” already exists. Replace it?</translation>
    </message>
    <message>
        <source>Die Messung wurde nicht gespeichert.
„%1“: %2</source>
        <translation>The measurement was not saved.
“%1”: %2</translation>
    </message>
    <message>
        <source>Gespeichert: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Während einer Messung wird keine Datei geöffnet.</source>
        <translation>A file cannot be opened while a measurement is running.</translation>
    </message>
    <message>
        <source>Geöffnet: %1</source>
        <translation>Opened: %1</translation>
    </message>
    <message>
        <source>Direkt</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Messen</source>
        <translation>Logger</translation>
    </message>
    <message>
        <source>Zeitschreiber</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <source>Kavto Eins misst mit dem Kavto-Messgerät von Example Instruments</source>
        <translation>Kavto Eins measures with the Kavto measuring device by Example Instruments</translation>
    </message>
    <message>
        <source>Programm: Kavto-Projekt, 2026</source>
        <translation>Program: Kavto project, 2026</translation>
    </message>
    <message>
        <source>Befehle im Direktmodus</source>
        <translation>Direct mode commands</translation>
    </message>
    <message>
        <source>&amp;Beep</source>
        <translation>&amp;Beep</translation>
    </message>
    <message>
        <source>Gibt einen Ton aus</source>
        <translation>Makes the Kavto beep</translation>
    </message>
    <message>
        <source>LED &amp;0</source>
        <translation>LED &amp;0</translation>
    </message>
    <message>
        <source>Schaltet die Leuchtdiode aus</source>
        <translation>Switches the LED off</translation>
    </message>
    <message>
        <source>Ausgang &amp;0</source>
        <translation>&amp;Output 0</translation>
    </message>
    <message>
        <source>Schaltet den Ausgang auf 0 Volt</source>
        <translation>Switches the output to 0 volts</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>Rese&amp;t</translation>
    </message>
    <message>
        <source>Löst im Kavto ein Reset aus</source>
        <translation>Resets the Kavto</translation>
    </message>
    <message>
        <source>&amp;LED &amp;Blink</source>
        <translation>LED bl&amp;ink</translation>
    </message>
    <message>
        <source>Schlatet die Leuchtdiode in den Blinkmodus</source>
        <translation>Makes the LED blink</translation>
    </message>
    <message>
        <source>LED &amp;1</source>
        <translation>LED &amp;1</translation>
    </message>
    <message>
        <source>Schaltet die Leutdiode an</source>
        <translation>Switches the LED on</translation>
    </message>
    <message>
        <source>Ausgang &amp;1</source>
        <translation>O&amp;utput 1</translation>
    </message>
    <message>
        <source>Schaltet den Ausgang an</source>
        <translation>Switches the output on</translation>
    </message>
    <message>
        <source>&amp;Sleep</source>
        <translation>&amp;Sleep</translation>
    </message>
    <message>
        <source>Versetzt den Kavto in den Ruhezustand</source>
        <translation>Puts the Kavto to sleep</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>&amp;Spannung</source>
        <translation>&amp;Voltage</translation>
    </message>
    <message>
        <source>&amp;Licht</source>
        <translation>&amp;Light</translation>
    </message>
    <message>
        <source>&amp;Temperatur</source>
        <translation>Te&amp;mp.</translation>
    </message>
    <message>
        <source>&amp;Widerstand</source>
        <translation>&amp;Resistance</translation>
    </message>
    <message>
        <source>&amp;Lärm x 3</source>
        <translation>&amp;Noise x 3</translation>
    </message>
    <message>
        <source>&amp;Batterie</source>
        <translation>B&amp;attery</translation>
    </message>
    <message>
        <source>Eingang</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Startet eine externe Messung im Kavto</source>
        <translation>Starts a stored measurement in the Kavto</translation>
    </message>
    <message>
        <source>&amp;Auslesen</source>
        <translation>&amp;Read out</translation>
    </message>
    <message>
        <source>Messdaten aus dem Kavto übertragen</source>
        <translation>Transfers the readings from the Kavto</translation>
    </message>
    <message>
        <source>Messdauer:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Eingang:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>A&amp;utomatisch auslesen</source>
        <translation>&amp;Automatic read-out</translation>
    </message>
    <message>
        <source>Daten werden nach der Messung sofort ausgelesen</source>
        <translation>The readings are read out as soon as the measurement ends</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Startet eine Online-Messung</source>
        <translation>Starts a live recording</translation>
    </message>
    <message>
        <source>&amp;Autoneustart</source>
        <translation>&amp;Auto restart</translation>
    </message>
    <message>
        <source>Messung beginnt automatisch von vorn</source>
        <translation>The recording starts over by itself</translation>
    </message>
    <message>
        <source>&amp;Einheiten</source>
        <translation>&amp;Units</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Messung &amp;öffnen ...</source>
        <translation>&amp;Open measurement ...</translation>
    </message>
    <message>
        <source>Messung &amp;speichern unter ...</source>
        <translation>&amp;Save measurement as ...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Kopieren als &amp;Text</source>
        <translation>Copy as &amp;text</translation>
    </message>
    <message>
        <source>&amp;Anschluss</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Anschlüsse &amp;einrichten ...</source>
        <translation>&amp;Set up ports ...</translation>
    </message>
    <message>
        <source>Zeitschreiber noch aktiv!</source>
        <translation>Recorder still running!</translation>
    </message>
    <message>
        <source>Messung läuft ...</source>
        <translation>Measurement running ...</translation>
    </message>
    <message>
        <source>Messung beendet.</source>
        <translation>Measurement finished.</translation>
    </message>
    <message>
        <source>Messung ausgelesen.</source>
        <translation>Measurement read out.</translation>
    </message>
    <message>
        <source>%1 getrennt</source>
        <translation>%1 disconnected</translation>
    </message>
    <message>
        <source>An %1 steckt ein anderes Gerät</source>
        <translation>A different device is plugged in at %1</translation>
    </message>
    <message>
        <source>%1 wieder verbunden</source>
        <translation>%1 reconnected</translation>
    </message>
    <message>
        <source>Falls die Messung inzwischen endete: „Auslesen“</source>
        <translation>If the measurement has ended in the meantime: “Read out”</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>Volts</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>Lux</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Das Diagramm wurde nicht exportiert.
„%1“: %2</source>
        <translation>The chart was not exported.
“%1”: %2</translation>
    </message>
    <message>
        <source>Exportiert: %1</source>
        <translation>Exported: %1</translation>
    </message>
    <message>
        <source>Das Drucken ließ sich nicht beginnen.</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>Gedruckt: %1</source>
        <translation>Printed: %1</translation>
    </message>
    <message>
        <source>Diagramm &amp;exportieren ...</source>
        <translation>&amp;Export chart ...</translation>
    </message>
    <message>
        <source>&amp;Drucken ...</source>
        <translation>&amp;Print ...</translation>
    </message>
    <message>
        <source>Messung durch Reset abgebrochen: %1 von %2 Messpunkten</source>
        <translation>Measurement stopped by a reset: %1 of %2 readings</translation>
    </message>
    <message>
        <source>Im Kavto läuft eine Messung. Ein Reset bricht sie ab. Trotzdem fortfahren?</source>
        <translation>The Kavto is taking a measurement. A reset stops it. Continue anyway?</translation>
    </message>
    <message>
        <source>Im Kavto an %1 läuft eine Messung. Das Warten darauf aufgeben? Sie bleibt im Gerät und lässt sich später an %1 auslesen.</source>
        <translation>The Kavto at %1 is taking a measurement. Stop waiting for it? It stays in the device and can be read out later at %1.</translation>
    </message>
    <message>
        <source>Warten auf die Messung aufgegeben</source>
        <translation>Stopped waiting for the measurement</translation>
    </message>
    <message>
        <source>An %1 steckt ein anderes Gerät (anderer USB-Anschluss?)</source>
        <translation>A different device is plugged in at %1 (a different USB socket?)</translation>
    </message>
    <message>
        <source>Ende erwartet</source>
        <translation>End expected</translation>
    </message>
    <message>
        <source>noch %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Bricht das Auslesen ab; die übrigen Messpunkte fehlen dann</source>
        <translation>Cancels the read-out; the remaining points are then missing</translation>
    </message>
    <message>
        <source>Keine Antwort vom Kavto</source>
        <translation>No reply from the Kavto</translation>
    </message>
    <message>
        <source>Auslesen: %1 von %2</source>
        <translation>Read-out: %1 of %2</translation>
    </message>
    <message>
        <source>Die Messung wird noch ausgelesen.</source>
        <translation>The measurement is still being read out.</translation>
    </message>
    <message>
        <source>Das Auslesen läuft noch. Abbrechen und fortfahren?</source>
        <translation>The read-out is still running. Cancel it and go on?</translation>
    </message>
    <message>
        <source>ohne Antwort</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>&amp;Auswertung kopieren</source>
        <translation>Copy &amp;analysis</translation>
    </message>
    <message>
        <source>Auf den Bereich &amp;zoomen</source>
        <translation>&amp;Zoom to the range</translation>
    </message>
    <message>
        <source>&amp;Ganze Messung</source>
        <translation>&amp;Whole measurement</translation>
    </message>
    <message>
        <source>Messen: Tabelle</source>
        <translation>Logger: table</translation>
    </message>
    <message>
        <source>Zeitschreiber: Tabelle</source>
        <translation>Recorder: table</translation>
    </message>
    <message>
        <source>&amp;Läufe</source>
        <translation>Run &amp;history</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>Vie&amp;w</translation>
    </message>
    <message>
        <source>&amp;Tabelle</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>1 Messpunkt</source>
        <translation>1 reading</translation>
    </message>
    <message>
        <source>%1 Messpunkte</source>
        <translation>%1 readings</translation>
    </message>
    <message>
        <source> (%1 verloren)</source>
        <translation> (%1 lost)</translation>
    </message>
    <message>
        <source>Diese Läufe wurden nicht gespeichert, als das Programm zuletzt endete:</source>
        <translation>These runs were not saved when the program last ended:</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Recover</translation>
    </message>
    <message>
        <source>&amp;Später</source>
        <translation>&amp;Later</translation>
    </message>
    <message>
        <source>&amp;Verwerfen</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>1 Lauf wiederhergestellt</source>
        <translation>1 run recovered</translation>
    </message>
    <message>
        <source>%1 Läufe wiederhergestellt</source>
        <translation>%1 runs recovered</translation>
    </message>
    <message>
        <source>Diese Läufe endgültig verwerfen? Sie lassen sich danach nicht mehr herstellen.</source>
        <translation>Discard these runs for good? They cannot be recovered afterwards.</translation>
    </message>
    <message>
        <source>Noch keine Läufe</source>
        <translation>No runs yet</translation>
    </message>
    <message>
        <source>Läufe gibt es auf „Messen“ und „Zeitschreiber“</source>
        <translation>Runs are kept on “Logger” and “Recorder”</translation>
    </message>
    <message>
        <source>&amp;Umbenennen ...</source>
        <translation>Re&amp;name ...</translation>
    </message>
    <message>
        <source>&amp;Entfernen</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Mit anzeigen</source>
        <translation>&amp;Show with it</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Name für „%1“:</source>
        <translation>Name for “%1”:</translation>
    </message>
    <message>
        <source>„%1“ ist nicht gespeichert. Trotzdem entfernen?</source>
        <translation>“%1” is not saved. Remove it anyway?</translation>
    </message>
    <message>
        <source>Die Liste der Läufe ist voll. „%1“ ist nicht gespeichert und verlässt sie; er wird beim nächsten Start wieder angeboten. Fortfahren?</source>
        <translation>The list of runs is full. “%1” is not saved and leaves it; it will be offered again at the next start. Continue?</translation>
    </message>
    <message>
        <source>Keine Journale, beiseitegelegt in „%1“: %2</source>
        <translation>Not journals, set aside in “%1”: %2</translation>
    </message>
    <message>
        <source>und %1 weitere</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source> „%1“</source>
        <translation> “%1”</translation>
    </message>
    <message>
        <source>Dauer unbekannt</source>
        <translation>duration unknown</translation>
    </message>
    <message>
        <source>Messpunkt %1: %2</source>
        <translation>Reading %1: %2</translation>
    </message>
    <message>
        <source>Intervalle</source>
        <translation>Intervals</translation>
    </message>
    <message>
        <source>Die Messung lässt sich nach einem Neustart nicht mehr zuordnen: %1</source>
        <translation>After a restart the measurement can no longer be told apart: %1</translation>
    </message>
    <message>
        <source>Im Kavto an COM%1 liegt eine Messung vom %2 (%3, %4): „Auslesen“</source>
        <translation>The Kavto at COM%1 holds a measurement of %2 (%3, %4): “Read out”</translation>
    </message>
    <message>
        <source>dd.MM., hh:mm</source>
        <translation>d MMM, HH:mm</translation>
    </message>
    <message>
        <source>Die Messung im Kavto stammt nicht vom letzten Start hier: Start unbekannt</source>
        <translation>The measurement in the Kavto is not the one last started here: start unknown</translation>
    </message>
    <message>
        <source>Zellen 0 bis 2 ohne Antwort: Kanal und Dauer wie beim Start</source>
        <translation>Cells 0 to 2 without reply: channel and duration as started</translation>
    </message>
    <message>
        <source>Zellen 0 bis 2 ohne Antwort</source>
        <translation>cells 0 to 2 without reply</translation>
    </message>
    <message>
        <source>Zelle 0 = %1</source>
        <translation>cell 0 = %1</translation>
    </message>
    <message>
        <source>Zellen 1 und 2 = %1 und %2</source>
        <translation>cells 1 and 2 = %1 and %2</translation>
    </message>
    <message>
        <source>Im Kavto liegt keine Messung dieses Programms: %1</source>
        <translation>The Kavto holds no measurement of this program: %1</translation>
    </message>
</context>
<context>
    <name>TJournalStore</name>
    <message>
        <source>Das Journal „%1“ kann nicht angelegt werden: %2</source>
        <translation>The journal “%1” cannot be created: %2</translation>
    </message>
    <message>
        <source>Das Journal „%1“ kann nicht geschrieben werden: %2</source>
        <translation>The journal “%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>Messwerte werden nicht gegen Absturz gesichert: %1 („%2“)</source>
        <translation>Readings are not protected against a crash: %1 (“%2”)</translation>
    </message>
</context>
<context>
    <name>TPortsDialog</name>
    <message>
        <source>Anschlüsse einrichten</source>
        <translation>Set up ports</translation>
    </message>
    <message>
        <source>Standard: %1</source>
        <translation>Default: %1</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Standard, %1</source>
        <translation>Default, %1</translation>
    </message>
    <message>
        <source>kein absoluter Pfad: er muss mit / beginnen</source>
        <translation>not an absolute path: it must begin with /</translation>
    </message>
    <message>
        <source>Pfad zu lang</source>
        <translation>path too long</translation>
    </message>
    <message>
        <source>Pfad mit Zeilenumbruch</source>
        <translation>path contains a line break</translation>
    </message>
    <message>
        <source>kein serielles Gerät</source>
        <translation>not a serial device</translation>
    </message>
    <message>
        <source>COM%1: %2. Nichts wurde gespeichert.</source>
        <translation>COM%1: %2. Nothing was saved.</translation>
    </message>
    <message>
        <source>KAVTO.INI konnte nicht geschrieben werden.</source>
        <translation>KAVTO.INI could not be written.</translation>
    </message>
</context>
<context>
    <name>TStatusBar</name>
    <message>
        <source>Hinweis</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>comphard</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Kein Erfolg bei Reset!</source>
        <translation>Reset failed!</translation>
    </message>
</context>
</TS>
