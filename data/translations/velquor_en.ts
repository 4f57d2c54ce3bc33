<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Columns</name>
    <message>
        <source>ERDE</source>
        <translation>EARTH</translation>
    </message>
    <message>
        <source>Erde</source>
        <translation>Earth</translation>
    </message>
    <message>
        <source>MOND</source>
        <translation>MOON</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Schraubenfeder</source>
        <translation>Coil spring</translation>
    </message>
    <message>
        <source>Gegengewicht</source>
        <translation>Counterweight</translation>
    </message>
    <message>
        <source>Seil   (Pendel)</source>
        <translation>Rope   (pendulum)</translation>
    </message>
    <message>
        <source>Seil</source>
        <translation>Rope</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unbekannte Option „%1“</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>unerwartetes Argument „%1“</source>
        <translation>unexpected argument “%1”</translation>
    </message>
    <message>
        <source>Option „%1“ ohne Sprache (möglich: %2)</source>
        <translation>option “%1” without a language (possible: %2)</translation>
    </message>
    <message>
        <source>unbekannte Sprache „%1“ (möglich: %2)</source>
        <translation>unknown language “%1” (possible: %2)</translation>
    </message>
    <message>
        <source>Mehr mit: velquor --help</source>
        <translation>More: velquor --help</translation>
    </message>
    <message>
        <source>Aufruf: velquor [--fill-screen] [--sprache de|en]

Velquor vergleicht einen senkrechten Sprung auf der Erde, auf dem Mond und an
drei mechanischen Simulatoren der Mondschwerkraft.

Optionen:
  --fill-screen    das Fenster auf den ganzen Bildschirm vergrößern (für Beamer)
  --sprache SPRACHE, --language SPRACHE
                   de (Deutsch) oder en (Englisch); sonst die Sprache der
                   Arbeitsumgebung (LANGUAGE, LANG): Englisch, wenn sie Englisch
                   ist, sonst Deutsch
  -h, --help       diese Hilfe zeigen
  --version        die Versionsnummer zeigen

Ist der Bildschirm zu klein für das Fenster, öffnet es sich bildschirmfüllend.
Die Umgebungsvariable QT_SCALE_FACTOR legt den Maßstab selbst fest und hat
Vorrang vor --fill-screen: ab 1 bis zu dem Maßstab, bei dem das Fenster gerade
noch auf den Bildschirm passt. Andere Werte weist Velquor zurück (Maßstab 1).
</source>
        <translation>Usage: velquor [--fill-screen] [--language de|en]

Velquor compares one vertical jump on the Earth, on the Moon and on
three mechanical simulators of the Moon&apos;s gravity.

Options:
  --fill-screen    enlarge the window to the whole screen (for projectors)
  --language LANGUAGE, --sprache LANGUAGE
                   de (German) or en (English); otherwise the language of the
                   desktop (LANGUAGE, LANG): English where it is English,
                   German otherwise
  -h, --help       show this help
  --version        show the version number

If the screen is too small for the window, the window fills the screen.
The environment variable QT_SCALE_FACTOR sets the scale itself and takes
precedence over --fill-screen: from 1 up to the scale at which the window
still fits on the screen. Velquor refuses other values (scale 1).
</translation>
    </message>
</context>
<context>
    <name>ControlStrip</name>
    <message>
        <source>Absprung-Geschwindigkeit (m/s)</source>
        <translation>Take-off speed (m/s)</translation>
    </message>
    <message>
        <source>gemeinsamer Start</source>
        <translation>Joint start</translation>
    </message>
    <message>
        <source>Simulationsgeschwindigkeit</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Echtzeit</source>
        <translation>Real time</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ENDE</source>
        <translation>QUIT</translation>
    </message>
    <message>
        <source>Justieren</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>Jeder Sprung dauert auf dem Bildschirm so lange wie seine berechnete Flugzeit.</source>
        <translation>Every jump takes as long on the screen as its computed flight time.</translation>
    </message>
    <message>
        <source>Computerzeit für Mondsprung</source>
        <translation>Computer time for the Moon jump</translation>
    </message>
    <message>
        <source>Mindestens ein Kästchen ankreuzen</source>
        <translation>Tick at least one box</translation>
    </message>
    <message>
        <source>Zeitschritt %1</source>
        <translation>Time step %1</translation>
    </message>
    <message>
        <source>%1; bei „Echtzeit“ bestimmt er die Genauigkeit der Rechnung, nicht das Tempo (das stellt „Tempo“ ein)</source>
        <translation>%1; with “Real time” it sets how accurately the jump is computed, not the pace (“Pace” sets that)</translation>
    </message>
</context>
<context>
    <name>DiagramExport</name>
    <message>
        <source>Absprung-Geschwindigkeit %1 m/s</source>
        <translation>Take-off speed %1 m/s</translation>
    </message>
    <message>
        <source>Zeitschritt %1 ms</source>
        <translation>Time step %1 ms</translation>
    </message>
    <message>
        <source>Federkonstante %1 N/m</source>
        <translation>Spring constant %1 N/m</translation>
    </message>
    <message>
        <source>Seillänge %1 m</source>
        <translation>Rope length %1 m</translation>
    </message>
    <message>
        <source>Velquor – %1 über der Zeit</source>
        <translation>Velquor – %1 over time</translation>
    </message>
    <message>
        <source>Bildschirmgröße (%1 × %2 Pixel)</source>
        <translation>Screen size (%1 × %2 pixels)</translation>
    </message>
    <message>
        <source>doppelte Größe (%1 × %2 Pixel)</source>
        <translation>Double size (%1 × %2 pixels)</translation>
    </message>
    <message>
        <source>Druckgröße (%1 × %2 Pixel)</source>
        <translation>Print size (%1 × %2 pixels)</translation>
    </message>
    <message>
        <source>Diagramm als PNG speichern</source>
        <translation>Save the diagram as PNG</translation>
    </message>
    <message>
        <source>Bildgröße:</source>
        <translation>Picture size:</translation>
    </message>
    <message>
        <source>Messreihe</source>
        <translation>Table of runs</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>gemeinsamer Start</source>
        <translation>joint start</translation>
    </message>
    <message>
        <source>Einzelstart</source>
        <translation>single start</translation>
    </message>
    <message>
        <source>Sprung Nr. %1: %2, %3 – %4</source>
        <translation>Jump no. %1: %2, %3 – %4</translation>
    </message>
</context>
<context>
    <name>DiagramText</name>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Velocity</translation>
    </message>
    <message>
        <source>Beschleunigung</source>
        <translation>Acceleration</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>v₀ = %1 m/s</source>
        <translation>v₀ = %1 m/s</translation>
    </message>
    <message>
        <source>Mond exakt, %1</source>
        <translation>Moon exact, %1</translation>
    </message>
    <message>
        <source>Δt = %1 ms</source>
        <translation>Δt = %1 ms</translation>
    </message>
    <message>
        <source>k = %1 N/m</source>
        <translation>k = %1 N/m</translation>
    </message>
    <message>
        <source>L = %1 m</source>
        <translation>L = %1 m</translation>
    </message>
    <message>
        <source>%1 (Nr. %2)</source>
        <translation>%1 (no. %2)</translation>
    </message>
    <message>
        <source> (Nr. %1)</source>
        <translation> (no. %1)</translation>
    </message>
</context>
<context>
    <name>DiagramWindow</name>
    <message>
        <source>Speichern fehlgeschlagen</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>„%1“ wurde nicht gespeichert.
%2</source>
        <translation>“%1” was not saved.
%2</translation>
    </message>
    <message>
        <source>Die Seiten ließen sich nicht vollständig zwischenspeichern.</source>
        <translation>The pages could not be written completely to a temporary file.</translation>
    </message>
    <message>
        <source>Der Drucker ließ sich nicht starten: es wurde nichts gedruckt.</source>
        <translation>The printer could not be started: nothing was printed.</translation>
    </message>
    <message>
        <source>„%1“ wurde nicht gedruckt.
%2</source>
        <translation>“%1” was not printed.
%2</translation>
    </message>
    <message>
        <source>Drucken fehlgeschlagen</source>
        <translation>Printing failed</translation>
    </message>
</context>
<context>
    <name>Explanation</name>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Parameterstudie öffnen: %1 bei allen Absprung-Geschwindigkeiten</source>
        <translation>Open the parameter study: %1 at every take-off speed</translation>
    </message>
    <message>
        <source>Parameterstudie öffnen: %1 bei allen Federkonstanten</source>
        <translation>Open the parameter study: %1 at every spring constant</translation>
    </message>
    <message>
        <source>Parameterstudie öffnen: %1 bei allen Seillängen</source>
        <translation>Open the parameter study: %1 at every rope length</translation>
    </message>
    <message>
        <source>Achtung.</source>
        <translation>Note.</translation>
    </message>
    <message>
        <source>Bei diesen Einstellungen endet der Sprung mit dem ersten Schritt: Darin steigt er nur %1, weniger als die %2, innerhalb derer das Programm einen Springer als gelandet zählt. Ein größerer Zeitschritt oder ein schnellerer Absprung zeigt den Sprung.</source>
        <translation>With these settings the jump ends with its first step: in it he rises only %1, less than the %2 within which the program counts a jumper as landed. A larger time step or a faster take-off shows the jump.</translation>
    </message>
    <message>
        <source>Mit %1 statt %2 endete der Sprung bei diesem Zeitschritt schon mit dem ersten Schritt: Er stiege darin weniger als die %3, innerhalb derer das Programm einen Springer als gelandet zählt.</source>
        <translation>At %1 instead of %2 the jump would end with its first step at this time step: in it he would rise less than the %3 within which the program counts a jumper as landed.</translation>
    </message>
    <message>
        <source>Auch ein langsamerer Absprung bringt ihn näher, weil er weniger hoch kommt und sich die Beschleunigung weniger ändert: Mit %1 statt %2 wären es %3 statt %4 der Flugzeit und %5 statt %6 der Höhe des Mondes.</source>
        <translation>A slower take-off brings him closer too, because he rises less and the acceleration changes less: at %1 instead of %2 he would reach %3 instead of %4 of the Moon&apos;s flight time and %5 instead of %6 of its height.</translation>
    </message>
    <message>
        <source>Ein langsamerer Absprung bringt ihn bei diesem Zeitschritt nicht näher: Mit %1 statt %2 wären es %3 statt %4 der Flugzeit und %5 statt %6 der Höhe des Mondes. Exakt gerechnet käme er näher, doch bei so langsamen Sprüngen wiegt der Fehler der Schrittregel mehr.</source>
        <translation>At this time step a slower take-off does not bring him closer: at %1 instead of %2 he would reach %3 instead of %4 of the Moon&apos;s flight time and %5 instead of %6 of its height. Computed exactly he would come closer, but in jumps this slow the error of the step rule weighs more.</translation>
    </message>
    <message>
        <source>Erklärung: fünf Sprünge im Vergleich</source>
        <translation>Explanation: five jumps compared</translation>
    </message>
    <message>
        <source>Ein Astronaut (%1) springt senkrecht ab: auf der Erde, auf dem Mond und in drei Simulatoren, die ihm auf der Erde nur %2 seines Gewichts lassen. Jede Zahl auf dieser Seite rechnet das Programm für die Einstellungen, die gerade gelten: Absprung-Geschwindigkeit %3, Zeitschritt %4, Federkonstante %5, Seillänge %6.</source>
        <translation>An astronaut (%1) jumps straight up: on the Earth, on the Moon and in three simulators that leave him only %2 of his weight on the Earth. The program computes every number on this page for the settings in force now: take-off speed %3, time step %4, spring constant %5, rope length %6.</translation>
    </message>
    <message>
        <source>Flugzeit und Sprunghöhe sind die eines Einzelstarts, Schritt für Schritt gerechnet wie in der Animation: in jedem Schritt erst die Beschleunigung %1, dann die Geschwindigkeit %2, dann die Höhe %3. Beschleunigungen zählen nach oben positiv.</source>
        <translation>Flight time and jump height are those of a single run, computed step by step as in the animation: in every step first the acceleration %1, then the velocity %2, then the height %3. Accelerations count positive upwards.</translation>
    </message>
    <message>
        <source>Mit der Absprung-Geschwindigkeit %1 springt niemand ab: Es gibt keine Flugzeit und keine Sprunghöhe zu vergleichen. Die Zahlen der Sprünge erscheinen hier, sobald die Absprung-Geschwindigkeit größer ist.</source>
        <translation>At the take-off speed %1 nobody leaves the floor: there is no flight time and no jump height to compare. The numbers of the jumps appear here as soon as the take-off speed is larger.</translation>
    </message>
    <message>
        <source>Verglichen wird mit dem exakt gerechneten Sprung auf dem Mond. Bremst eine gleich bleibende Beschleunigung vom Betrag %1 den Springer, so fliegt er %2 lang und steigt %3 hoch; auf dem Mond (%4) sind das %5 und %6. Die Prozente auf dieser Seite beziehen sich auf diese beiden Werte.</source>
        <translation>Every jump is compared with the jump on the Moon, computed exactly. When a constant acceleration of magnitude %1 slows the jumper down, he flies for %2 and rises %3; on the Moon (%4) that is %5 and %6. The percentages on this page refer to these two values.</translation>
    </message>
    <message>
        <source>Die fünf Sprünge bei diesen Einstellungen</source>
        <translation>The five jumps at these settings</translation>
    </message>
    <message>
        <source>Sprung</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>Beschleunigung in m/s²</source>
        <translation>Acceleration in m/s²</translation>
    </message>
    <message>
        <source>Flugzeit in s</source>
        <translation>Flight time in s</translation>
    </message>
    <message>
        <source>Sprunghöhe in m</source>
        <translation>Jump height in m</translation>
    </message>
    <message>
        <source>Flugzeit in % des Mondes</source>
        <translation>Flight time in % of the Moon&apos;s</translation>
    </message>
    <message>
        <source>Höhe in % des Mondes</source>
        <translation>Height in % of the Moon&apos;s</translation>
    </message>
    <message>
        <source>Mond, exakt</source>
        <translation>Moon, exact</translation>
    </message>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Das Programm rechnet %1 (%2 des Mondes) und %3 (%4); was davon abweicht, kommt von der Schrittregel (siehe Mond).</source>
        <translation>The program computes %1 (%2 of the Moon&apos;s) and %3 (%4); what differs from that comes from the step rule (see Moon).</translation>
    </message>
    <message>
        <source>Hier: %1 (%2 des Mondes) und %3 (%4).</source>
        <translation>Here: %1 (%2 of the Moon&apos;s) and %3 (%4).</translation>
    </message>
    <message>
        <source>Bewegung.</source>
        <translation>Motion.</translation>
    </message>
    <message>
        <source>Nur die Schwerkraft wirkt: %1, gleich bleibend vom Absprung bis zur Landung. Die Geschwindigkeit nimmt in jeder Sekunde um %2 ab, die Höhe folgt einer Parabel.</source>
        <translation>Only gravity acts: %1, the same from take-off to landing. The velocity falls by %2 every second, and the height follows a parabola.</translation>
    </message>
    <message>
        <source>Die Beschleunigung ist %1-mal so groß wie auf dem Mond. Flugzeit %2 und Höhe %3 sind beide umgekehrt proportional zu %4: Der Sprung dauert %5 so lange und geht %5 so hoch, bei jeder Absprung-Geschwindigkeit, exakt %6.</source>
        <translation>The acceleration is %1 times that on the Moon. Flight time %2 and height %3 are both inversely proportional to %4: the jump lasts %5 as long and goes %5 as high, at every take-off speed, exactly %6.</translation>
    </message>
    <message>
        <source>Anders als auf dem Mond.</source>
        <translation>Unlike on the Moon.</translation>
    </message>
    <message>
        <source>Näher an den Mond?</source>
        <translation>Closer to the Moon?</translation>
    </message>
    <message>
        <source>Keine Einstellung: Die Erde ist der Sprung, den die Simulatoren vermeiden sollen; ihr Anteil bleibt %1 bei jeder Absprung-Geschwindigkeit.</source>
        <translation>No setting: the Earth is the jump the simulators are there to avoid; its share stays %1 at every take-off speed.</translation>
    </message>
    <message>
        <source>Hier: %1 statt %2, also %3 weniger; die Flugzeit ist %4 statt %5.</source>
        <translation>Here: %1 instead of %2, so %3 less; the flight time is %4 instead of %5.</translation>
    </message>
    <message>
        <source>%1, gleich bleibend: Die Geschwindigkeit nimmt gleichmäßig ab, bis er im höchsten Punkt steht, und wächst danach ebenso gleichmäßig nach unten.</source>
        <translation>%1, constant: the velocity falls evenly until he stands still at the highest point, and then grows downwards just as evenly.</translation>
    </message>
    <message>
        <source>Auch der Mondsprung der Animation weicht ein wenig vom exakten ab, weil die Schrittregel jeden Schritt mit der Geschwindigkeit an seinem Ende geht: Er steigt um ungefähr %1 weniger hoch.</source>
        <translation>The animation&apos;s Moon jump, too, differs a little from the exact one, because the step rule moves through each step at the velocity of its end: he rises about %1 less high.</translation>
    </message>
    <message>
        <source>Anders als der exakte Mondsprung.</source>
        <translation>Unlike the exact Moon jump.</translation>
    </message>
    <message>
        <source>Der Zeitschritt ist schon der kleinste, den der Schieber „Simulationsgeschwindigkeit“ erlaubt.</source>
        <translation>The time step is already the smallest the slider &quot;Simulation speed&quot; allows.</translation>
    </message>
    <message>
        <source>Ein kleinerer Zeitschritt (Schieber „Simulationsgeschwindigkeit“).</source>
        <translation>A smaller time step (slider &quot;Simulation speed&quot;).</translation>
    </message>
    <message>
        <source>Beim kleinsten, %1, fehlen an der Höhe nur noch %2.</source>
        <translation>At the smallest, %1, the height falls short by only %2.</translation>
    </message>
    <message>
        <source>Bei jeder Absprung-Geschwindigkeit gilt: Je kleiner der Zeitschritt, desto kleiner der Fehler der Höhe.</source>
        <translation>At every take-off speed: the smaller the time step, the smaller the error of the height.</translation>
    </message>
    <message>
        <source>Näher am exakten Sprung.</source>
        <translation>Closer to the exact jump.</translation>
    </message>
    <message>
        <source>Aufbau.</source>
        <translation>Set-up.</translation>
    </message>
    <message>
        <source>Der Astronaut hängt an einer langen Schraubenfeder. Sie ist so weit vorgespannt, dass sie im Stand %1 seines Gewichts trägt: um %2.</source>
        <translation>The astronaut hangs from a long coil spring. It is pre-stretched so far that it carries %1 of his weight while he stands: by %2.</translation>
    </message>
    <message>
        <source>Die Kraft der Feder hängt von ihrer Länge ab: %1, mit der Auslenkung %2 der Feder (beim Absprung %3). Beim Absprung ist %4, genau wie auf dem Mond. Je höher er steigt, desto kürzer wird die Feder und desto weniger trägt sie: In der Höhe %5 ist %6. Die Bewegung ist ein Stück einer Schwingung um den Punkt, an dem die Feder sein ganzes Gewicht trägt (Dehnung %7).</source>
        <translation>The spring&apos;s force depends on its length: %1, with the spring&apos;s displacement %2 (at take-off %3). At take-off %4, just as on the Moon. The higher he rises, the shorter the spring gets and the less it carries: at the height %5, %6. The motion is part of an oscillation about the point at which the spring carries his whole weight (stretch %7).</translation>
    </message>
    <message>
        <source>Im höchsten Punkt (%1) ist %2.</source>
        <translation>At the highest point (%1), %2.</translation>
    </message>
    <message>
        <source>Über dem Boden bremst ihn mehr als %1, um %2 mehr: Er kommt weniger hoch und früher zurück als auf dem Mond.</source>
        <translation>Above the floor more than %1 slows him down, by %2 more: he rises less high and comes back sooner than on the Moon.</translation>
    </message>
    <message>
        <source>Eine weichere Feder: Je kleiner %1, desto kleiner der Zusatz %2.</source>
        <translation>A softer spring: the smaller %1, the smaller the extra %2.</translation>
    </message>
    <message>
        <source>Die Feder ist schon die weichste, die der Schieber erlaubt; dafür ist sie um %1 vorgespannt.</source>
        <translation>The spring is already the softest the slider allows; for that it is pre-stretched by %1.</translation>
    </message>
    <message>
        <source>Mit der weichsten, die der Schieber erlaubt (%1), wären es %2 (%3) und %4 (%5); dafür muss die Feder aber um %6 vorgespannt sein.</source>
        <translation>With the softest the slider allows (%1) it would be %2 (%3) and %4 (%5); for that, though, the spring must be pre-stretched by %6.</translation>
    </message>
    <message>
        <source>Bei jeder Stellung der Schieber gilt, außer wo der Sprung schon mit dem ersten Schritt endet: Mit einer weicheren Feder werden Flugzeit und Höhe nie kleiner, und sie bleiben unter denen des Mondes.</source>
        <translation>At every position of the sliders, except where the jump already ends with its first step: with a softer spring, flight time and height never get smaller, and they stay below the Moon&apos;s.</translation>
    </message>
    <message>
        <source>Näher an den Mond.</source>
        <translation>Closer to the Moon.</translation>
    </message>
    <message>
        <source>Ein Seil läuft über eine Rolle: An einem Ende hängt der Astronaut (%1), am anderen ein Gegengewicht (%2), %3 seiner Masse. Im Stand drückt er mit %4 auf den Boden, %5 seines Gewichts.</source>
        <translation>A rope runs over a pulley: the astronaut (%1) hangs from one end, a counterweight (%2), %3 of his mass, from the other. Standing, he presses on the floor with %4, %5 of his weight.</translation>
    </message>
    <message>
        <source>Im Sprung muss diese Kraft beide Massen bewegen, ihn und das Gegengewicht: %1, gleich bleibend vom Absprung bis zur Landung.</source>
        <translation>In the jump this force has to move both masses, him and the counterweight: %1, the same from take-off to landing.</translation>
    </message>
    <message>
        <source>Die Beschleunigung ist nur %1 der des Mondes. Weil Flugzeit %2 und Höhe %3 beide umgekehrt proportional zu %4 sind, dauert der Sprung %5 so lange und geht %5 so hoch wie auf dem Mond, bei jeder Absprung-Geschwindigkeit: exakt %6.</source>
        <translation>The acceleration is only %1 of the Moon&apos;s. Because flight time %2 and height %3 are both inversely proportional to %4, the jump lasts %5 as long and goes %5 as high as on the Moon, at every take-off speed: exactly %6.</translation>
    </message>
    <message>
        <source>Keine Einstellung: Federkonstante und Seillänge betreffen das Gegengewicht nicht, und die Absprung-Geschwindigkeit ändert den Anteil nicht. Nur ein leichteres Gegengewicht würde helfen: Mit %1 wäre %2, dann drückte er aber im Stand mit %3 seines Gewichts auf den Boden statt mit %4. Beides zugleich kann ein Gegengewicht nicht, weil es selbst mitbeschleunigt werden muss.</source>
        <translation>No setting: spring constant and rope length do not concern the counterweight, and the take-off speed does not change the share. Only a lighter counterweight would help: with %1, %2, but then, standing, he would press on the floor with %3 of his weight instead of %4. A counterweight cannot do both at once, because it has to be accelerated itself.</translation>
    </message>
    <message>
        <source>Der Astronaut hängt seitlich an einem langen Seil (%1), dessen oberes Ende an einer Wand befestigt ist; die Wand ist sein Boden. Sie hält das Seil um den Winkel %2 aus der Senkrechten, mit %3: So drückt er mit %4 seines Gewichts gegen die Wand.</source>
        <translation>The astronaut hangs sideways from a long rope (%1) whose upper end is fixed to a wall; the wall is his floor. It holds the rope at the angle %2 from the vertical, with %3: so he presses against the wall with %4 of his weight.</translation>
    </message>
    <message>
        <source>Er springt von der Wand ab und schwingt auf einem Kreisbogen um den Aufhängepunkt. Längs des Bogens wirkt von der Schwerkraft nur der Teil %1; mit der Bogenlänge %2, von der Senkrechten aus gezählt, ist %3 und %4. An der Wand (%5) ist %6, genau wie auf dem Mond.</source>
        <translation>He jumps off the wall and swings on an arc about the point the rope hangs from. Along the arc only the part %1 of gravity acts; with the arc length %2, counted from the vertical, %3 and %4. At the wall (%5), %6, just as on the Moon.</translation>
    </message>
    <message>
        <source>Im höchsten Punkt, %1 von der Wand entfernt (%2), ist %3.</source>
        <translation>At the highest point, %1 from the wall (%2), %3.</translation>
    </message>
    <message>
        <source>Je weiter er von der Wand weg schwingt, desto größer wird %1 und desto stärker bremst ihn %2: Er kommt weniger weit und früher zurück als auf dem Mond. Auf einem langen Seil ändert sich der Winkel dabei nur wenig.</source>
        <translation>The farther he swings away from the wall, the larger %1 gets and the harder %2 slows him down: he gets less far and comes back sooner than on the Moon. On a long rope the angle changes only a little on the way.</translation>
    </message>
    <message>
        <source>Ein längeres Seil: Derselbe Weg %1 dreht das Seil nur um den Winkel %2 weiter, %3 bleibt näher bei %4.</source>
        <translation>A longer rope: the same distance %1 turns the rope on by only the angle %2, and %3 stays closer to %4.</translation>
    </message>
    <message>
        <source>Mit dem längsten Seil, das der Schieber erlaubt (%1), sind es %2 (%3) und %4 (%5), mit dem kürzesten (%6) nur %7 (%8) und %9 (%10).</source>
        <translation>With the longest rope the slider allows (%1) it is %2 (%3) and %4 (%5), with the shortest (%6) only %7 (%8) and %9 (%10).</translation>
    </message>
    <message>
        <source>Bei jeder Stellung der Schieber gilt, außer wo der Sprung schon mit dem ersten Schritt endet: Mit einem längeren Seil werden Flugzeit und Höhe nie kleiner, und sie bleiben unter denen des Mondes.</source>
        <translation>At every position of the sliders, except where the jump already ends with its first step: with a longer rope, flight time and height never get smaller, and they stay below the Moon&apos;s.</translation>
    </message>
    <message>
        <source>Erklärung</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Erklärung der fünf Sprünge</source>
        <translation>Explanation of the five jumps</translation>
    </message>
    <message>
        <source>Drucken…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Erklärung drucken</source>
        <translation>Print the explanation</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Erklärung schließen</source>
        <translation>Close the explanation</translation>
    </message>
    <message>
        <source>Alle Zahlen dieser Seite sind die von Einzelstarts. Ein gemeinsamer Start rechnet mit dem Zeitschritt mal der Zahl der angekreuzten Sprünge und zeigt darum unter den Spalten, in der Messreihe und in ihrer CSV-Datei etwas andere Werte.</source>
        <translation>Every number on this page is that of single starts. A joint start computes with the time step times the number of ticked jumps, and so shows slightly different values under the columns, in the table of runs and in its CSV file.</translation>
    </message>
</context>
<context>
    <name>InfoPanels</name>
    <message>
        <source>Seil-Aufbau</source>
        <translation>Rope set-up</translation>
    </message>
    <message>
        <source>Bild: Seitenansicht von Wand, Astronaut und Seil.</source>
        <translation>Picture: side view of wall, astronaut and rope.</translation>
    </message>
    <message>
        <source>Erdbeschleunigung: </source>
        <translation>Earth&apos;s gravity:</translation>
    </message>
    <message>
        <source>g = 9,81 m/s^2</source>
        <translation>g = 9.81 m/s²</translation>
    </message>
    <message>
        <source>Mondbeschleunigung:</source>
        <translation>Moon&apos;s gravity:</translation>
    </message>
    <message>
        <source>1/6 g = 1,635 m/s^2</source>
        <translation>g/6 = 1.635 m/s²</translation>
    </message>
    <message>
        <source>Masse = 120 kg</source>
        <translation>Mass = 120 kg</translation>
    </message>
    <message>
        <source>weich</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>Federkonstante</source>
        <translation>Spring constant</translation>
    </message>
    <message>
        <source>in N/m</source>
        <translation>in N/m</translation>
    </message>
    <message>
        <source>Verlängerung</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>der Feder in m</source>
        <translation>in m</translation>
    </message>
    <message>
        <source>hart</source>
        <translation>stiff</translation>
    </message>
    <message>
        <source>Masse des Astronauten:  M</source>
        <translation>Astronaut&apos;s mass:  M</translation>
    </message>
    <message>
        <source>Masse des </source>
        <translation>Mass of the</translation>
    </message>
    <message>
        <source>Gegengewichts: 5/6*M</source>
        <translation>counterweight: 5/6 · M</translation>
    </message>
    <message>
        <source>Beschleunigung der</source>
        <translation>Acceleration of the</translation>
    </message>
    <message>
        <source>Gesamtmasse:  1/11*g</source>
        <translation>total mass:  g/11</translation>
    </message>
    <message>
        <source>Seillänge </source>
        <translation>Rope length</translation>
    </message>
    <message>
        <source>(in Metern)</source>
        <translation>(in metres)</translation>
    </message>
</context>
<context>
    <name>JumpTable</name>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Simulator</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Zeitschritt (s)</source>
        <translation>Time step (s)</translation>
    </message>
    <message>
        <source>Federkonstante (N/m)</source>
        <translation>Spring constant (N/m)</translation>
    </message>
    <message>
        <source>Seillänge (m)</source>
        <translation>Rope length (m)</translation>
    </message>
    <message>
        <source>Flugzeit (s)</source>
        <translation>Flight time (s)</translation>
    </message>
    <message>
        <source>Sprunghöhe (m)</source>
        <translation>Jump height (m)</translation>
    </message>
    <message>
        <source>gemeinsam</source>
        <translation>joint</translation>
    </message>
    <message>
        <source>einzeln</source>
        <translation>single</translation>
    </message>
    <message>
        <source>Zeit (s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>Absprung-Geschwindigkeit (m/s)</source>
        <translation>Take-off speed (m/s)</translation>
    </message>
    <message>
        <source>Höhe (m)</source>
        <translation>Height (m)</translation>
    </message>
    <message>
        <source>Geschwindigkeit (m/s)</source>
        <translation>Velocity (m/s)</translation>
    </message>
    <message>
        <source>Beschleunigung (m/s²)</source>
        <translation>Acceleration (m/s²)</translation>
    </message>
    <message>
        <source>Mond: Flugzeit (s)</source>
        <translation>Moon: flight time (s)</translation>
    </message>
    <message>
        <source>Flugzeit (% des Mondes)</source>
        <translation>Flight time (% of the Moon)</translation>
    </message>
    <message>
        <source>Mond: Sprunghöhe (m)</source>
        <translation>Moon: jump height (m)</translation>
    </message>
    <message>
        <source>Sprunghöhe (% des Mondes)</source>
        <translation>Jump height (% of the Moon)</translation>
    </message>
    <message>
        <source>Mond bei %1 m/s: %2 %3</source>
        <translation>Moon at %1 m/s: %2 %3</translation>
    </message>
    <message>
        <source>%1 – dieser Sprung: %2 %</source>
        <translation>%1 – this jump: %2%</translation>
    </message>
    <message>
        <source>(Abweichung durch den Zeitschritt)</source>
        <translation>(deviation due to the time step)</translation>
    </message>
    <message>
        <source>Anteil am exakt berechneten Mondsprung gleicher Absprung-Geschwindigkeit; beim Mond selbst die Abweichung durch den Zeitschritt</source>
        <translation>Share of the exactly computed Moon jump at the same take-off speed; for the Moon itself the deviation due to the time step</translation>
    </message>
    <message>
        <source>Abweichung durch den Zeitschritt</source>
        <translation>Deviation due to the time step</translation>
    </message>
</context>
<context>
    <name>KeptSeries</name>
    <message>
        <source>Die beim letzten Beenden gesicherte Messreihe „%1“ ist unbrauchbar und wurde gelöscht: %2</source>
        <translation>The table of runs “%1” kept when the program last ended is unusable and was deleted: %2</translation>
    </message>
    <message>
        <source>Die beim letzten Beenden gesicherte Messreihe „%1“ ist unbrauchbar und ließ sich nicht löschen: %2</source>
        <translation>The table of runs “%1” kept when the program last ended is unusable and could not be deleted: %2</translation>
    </message>
    <message>
        <source>Das System nennt keinen Ordner für die Daten des Programms.</source>
        <translation>The system names no folder for the program&apos;s data.</translation>
    </message>
    <message>
        <source>Die gesicherten Messreihen in „%1“ sind gesperrt und werden diesmal nicht angeboten.</source>
        <translation>The tables of runs kept in “%1” are locked and are not offered this time.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Datei und wurde übergangen.</source>
        <translation>“%1” is not a file and was passed over.</translation>
    </message>
    <message>
        <source>Die Messreihe ließ sich nicht nach „%1“ legen: %2</source>
        <translation>The table of runs could not be put in “%1”: %2</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>© 2026 Velquor-Team</source>
        <translation>© 2026 Velquor team</translation>
    </message>
    <message>
        <source>Echtzeit nicht erreicht</source>
        <translation>Real time not reached</translation>
    </message>
    <message>
        <source>Echtzeit nicht erreicht: Simulationsgeschwindigkeit erhöhen</source>
        <translation>Real time not reached: raise the simulation speed</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Federkonstante in N/m</source>
        <translation>Spring constant in N/m</translation>
    </message>
    <message>
        <source>Seillänge, oben lang, unten kurz</source>
        <translation>Rope length, long at the top, short at the bottom</translation>
    </message>
    <message>
        <source>Absprung-Geschwindigkeit</source>
        <translation>Take-off speed</translation>
    </message>
    <message>
        <source>Simulationsgeschwindigkeit</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Verlängerung der Feder in m</source>
        <translation>Extension of the spring in m</translation>
    </message>
    <message>
        <source>Seillänge in Metern</source>
        <translation>Rope length in metres</translation>
    </message>
    <message>
        <source>Absprung-Geschwindigkeit in m/s</source>
        <translation>Take-off speed in m/s</translation>
    </message>
    <message>
        <source>Sprungszene</source>
        <translation>Jump scene</translation>
    </message>
    <message>
        <source>Bild: fünf Strichfiguren, von links Erde, Mond, Schraubenfeder, Gegengewicht und Seil, hocken am Boden oder springen.</source>
        <translation>Picture: five stick figures, from the left Earth, Moon, coil spring, counterweight and rope, crouching on the floor or jumping.</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Sprunghöhe</source>
        <translation>Jump height</translation>
    </message>
    <message>
        <source>Computerzeit für Mondsprung: %1 s</source>
        <translation>Computer time for the Moon jump: %1 s</translation>
    </message>
    <message>
        <source>Diagramm und Messreihe…</source>
        <translation>Diagram and table of runs…</translation>
    </message>
    <message>
        <source>Ergebnisse kopieren</source>
        <translation>Copy results</translation>
    </message>
    <message>
        <source>Simulator</source>
        <translation>Simulator</translation>
    </message>
    <message>
        <source>Flugzeit (s)</source>
        <translation>Flight time (s)</translation>
    </message>
    <message>
        <source>Sprunghöhe (m)</source>
        <translation>Jump height (m)</translation>
    </message>
    <message>
        <source>Parameterstudie…</source>
        <translation>Parameter study…</translation>
    </message>
    <message>
        <source>Erklärung</source>
        <translation>Explanation</translation>
    </message>
</context>
<context>
    <name>ParameterText</name>
    <message>
        <source>Erlaubt: %1 bis %2 m/s, z. B. %3</source>
        <translation>Allowed: %1 to %2 m/s, e.g. %3</translation>
    </message>
</context>
<context>
    <name>ScreenFit</name>
    <message>
        <source>velquor: QT_SCALE_FACTOR=%1 %2; Velquor verwendet den Maßstab 1.</source>
        <translation>velquor: QT_SCALE_FACTOR=%1 %2; Velquor uses scale 1.</translation>
    </message>
    <message>
        <source>ist keine Zahl</source>
        <translation>is not a number</translation>
    </message>
    <message>
        <source>ist keine endliche Zahl</source>
        <translation>is not a finite number</translation>
    </message>
    <message>
        <source>ist zu klein: der kleinste mögliche Maßstab ist hier %1</source>
        <translation>is too small: the smallest possible scale here is %1</translation>
    </message>
    <message>
        <source>ist zu groß: über Maßstab %1 passt das Fenster nicht auf den Bildschirm</source>
        <translation>is too large: above scale %1 the window does not fit on the screen</translation>
    </message>
    <message>
        <source>ist zu groß: das Fenster passt schon bei Maßstab 1 nicht ganz auf den Bildschirm</source>
        <translation>is too large: even at scale 1 the window does not quite fit on the screen</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>SeriesFile</name>
    <message>
        <source>Die Datei ist beschädigt oder unvollständig.</source>
        <translation>The file is damaged or incomplete.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Messreihe von Velquor.</source>
        <translation>The file is not a table of runs from Velquor.</translation>
    </message>
    <message>
        <source>Die Datei stammt von einer neueren Version von Velquor (Format %1).</source>
        <translation>The file comes from a newer version of Velquor (format %1).</translation>
    </message>
    <message>
        <source>Sprung %1 der Datei hat einen ungültigen Wert bei „%2“.</source>
        <translation>Jump %1 in the file has an invalid value for “%2”.</translation>
    </message>
    <message>
        <source>Sprung %1 der Datei nennt einen unbekannten Simulator („%2“).</source>
        <translation>Jump %1 in the file names an unknown simulator (“%2”).</translation>
    </message>
    <message>
        <source>Bei Sprung %1 der Datei passt die Zahl der Messpunkte (%2) nicht zu den Messwerten.</source>
        <translation>For jump %1 in the file, the number of samples (%2) does not match the values.</translation>
    </message>
    <message>
        <source>Die Sprünge der Datei sind nicht lückenlos nummeriert (Sprung %1 hat die Nummer %2).</source>
        <translation>The jumps in the file are not numbered without gaps (jump %1 has the number %2).</translation>
    </message>
    <message>
        <source>Sprung %1 der Datei ist der letzte seines Simulators, hat aber keine Messwerte.</source>
        <translation>Jump %1 in the file is the last one of its simulator but has no samples.</translation>
    </message>
    <message>
        <source>Die Datei lässt sich dort nicht anlegen.</source>
        <translation>The file cannot be created there.</translation>
    </message>
    <message>
        <source>Beim Schreiben trat ein Fehler auf.</source>
        <translation>An error occurred while writing.</translation>
    </message>
    <message>
        <source>Die Datei ließ sich nicht fertigstellen.</source>
        <translation>The file could not be completed.</translation>
    </message>
    <message>
        <source>Die Datei lässt sich nicht öffnen.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Beim Lesen trat ein Fehler auf.</source>
        <translation>An error occurred while reading.</translation>
    </message>
    <message>
        <source>Die Datei enthält keinen Sprung.</source>
        <translation>The file holds no jump.</translation>
    </message>
    <message>
        <source>Die Datei ist mit %1 MiB zu groß für eine Messreihe (höchstens %2 MiB).</source>
        <translation>At %1 MiB the file is too large for a table of runs (at most %2 MiB).</translation>
    </message>
    <message>
        <source>Sprung %1 der Datei hat bei „%2“ den Wert %3, den kein Sprung haben kann (möglich: %4 bis %5).</source>
        <translation>Jump %1 in the file has the value %3 for “%2”, which no jump can have (possible: %4 to %5).</translation>
    </message>
    <message>
        <source>Sprung %1 der Datei hat bei „%2“ im %3. Messpunkt den Wert %4, den kein Sprung haben kann (möglich: %5 bis %6).</source>
        <translation>Jump %1 in the file has the value %4 for “%2” in sample %3, which no jump can have (possible: %5 to %6).</translation>
    </message>
    <message>
        <source>Sprung %1 der Datei hat %2 Messpunkte; ein Sprung hat höchstens %3.</source>
        <translation>Jump %1 in the file has %2 samples; a jump has at most %3.</translation>
    </message>
    <message>
        <source>Bei Sprung %1 der Datei beginnt die Zeit nicht bei 0, sondern bei %2.</source>
        <translation>For jump %1 in the file, the time does not start at 0 but at %2.</translation>
    </message>
    <message>
        <source>Bei Sprung %1 der Datei ist die Zeit im %2. Messpunkt (%3) nicht größer als die davor (%4).</source>
        <translation>For jump %1 in the file, the time in sample %2 (%3) is not greater than the one before it (%4).</translation>
    </message>
    <message>
        <source>Sprung %1 der Datei ist mit %2 MiB zu groß (höchstens %3 MiB).</source>
        <translation>At %2 MiB jump %1 in the file is too large (at most %3 MiB).</translation>
    </message>
    <message>
        <source>Kein Platz auf dem Datenträger</source>
        <translation>No space left on the disk</translation>
    </message>
</context>
<context>
    <name>SeriesKeeping</name>
    <message>
        <source>Messreihe öffnen</source>
        <translation>Open a table of runs</translation>
    </message>
    <message>
        <source>Eine Messreihe lässt sich erst nach dem Sprung öffnen.</source>
        <translation>A table of runs can be opened once the jump is over.</translation>
    </message>
    <message>
        <source>Die Messreihe ließ sich nicht für den nächsten Start sichern: %1</source>
        <translation>The table of runs could not be kept for the next start: %1</translation>
    </message>
    <message>
        <source>Die Sprünge in der Tabelle sind nicht gespeichert.</source>
        <translation>The jumps in the table have not been saved.</translation>
    </message>
    <message>
        <source>Die geöffnete Messreihe tritt an ihre Stelle. Vorher speichern?</source>
        <translation>The opened table of runs takes their place. Save them first?</translation>
    </message>
    <message>
        <source>Speichern…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SeriesOffer</name>
    <message>
        <source>Messreihe wiederherstellen</source>
        <translation>Restore table of runs</translation>
    </message>
    <message>
        <source>Letzte Messreihe wiederherstellen?</source>
        <translation>Restore the last table of runs?</translation>
    </message>
    <message>
        <source>Sie wurde beim Beenden nicht gespeichert. Gefragt wird nur dieses eine Mal.</source>
        <translation>It was not saved when the program ended. You are asked only this once.</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>dd.MM.yyyy, HH:mm</source>
        <translation>d MMMM yyyy, HH:mm</translation>
    </message>
    <message>
        <source>1 Sprung vom %1</source>
        <translation>1 jump from %1</translation>
    </message>
    <message>
        <source>%1 Sprünge vom %2</source>
        <translation>%1 jumps from %2</translation>
    </message>
</context>
<context>
    <name>SimulationSpeedHint</name>
    <message>
        <source>Um die Bewegungsabläufe in realer Geschwindigkeit ablaufen 
zu lassen, können Sie die Simulationsgeschwindigkeit so 
einstellen, dass bei einem Mondsprung die angezeigte 
Computerzeit für den Sprung mit der berechneten Zeit ungefähr 
übereinstimmt.
Ist die Computerzeit länger als die Flugzeit, schieben Sie 
den Regler nach rechts, sonst nach links – oder kreuzen 
Sie „Echtzeit“ an.</source>
        <translation>To let the motion run at its real speed, 
set the simulation speed so that for a Moon jump 
the computer time shown for the jump roughly 
matches the computed time.
If the computer time is longer than the flight time, 
move the slider to the right, otherwise to the left – 
or tick “Real time”.</translation>
    </message>
    <message>
        <source>Hinweis schließen</source>
        <translation>Close the hint</translation>
    </message>
    <message>
        <source>Hinweis zur Simulationsgeschwindigkeit</source>
        <translation>Hint on the simulation speed</translation>
    </message>
</context>
<context>
    <name>SliderUnits</name>
    <message>
        <source>Wert in Newton pro Meter (N/m)</source>
        <translation>Value in newtons per metre (N/m)</translation>
    </message>
    <message>
        <source>Wert in Metern (m)</source>
        <translation>Value in metres (m)</translation>
    </message>
    <message>
        <source>Wert in Metern pro Sekunde (m/s)</source>
        <translation>Value in metres per second (m/s)</translation>
    </message>
    <message>
        <source>Zeitschritt der Rechnung in Millisekunden (ms); ein größerer Schritt lässt die Simulation schneller laufen</source>
        <translation>Time step of the computation in milliseconds (ms); a larger step makes the simulation run faster</translation>
    </message>
    <message>
        <source>Federkonstante: %1 – oben weich, unten hart</source>
        <translation>Spring constant: %1 – soft at the top, stiff at the bottom</translation>
    </message>
    <message>
        <source>Seillänge: %1 – oben lang, unten kurz</source>
        <translation>Rope length: %1 – long at the top, short at the bottom</translation>
    </message>
    <message>
        <source>Absprung-Geschwindigkeit: %1</source>
        <translation>Take-off speed: %1</translation>
    </message>
    <message>
        <source>Zeitschritt der Rechnung: %1 – nach rechts größer, die Simulation läuft schneller</source>
        <translation>Time step of the computation: %1 – larger to the right, the simulation runs faster</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>velquor: Keine grafische Anzeige erreichbar – Velquor braucht eine Desktop-Sitzung (X11 oder Wayland).</source>
        <translation>velquor: No graphical display reachable – Velquor needs a desktop session (X11 or Wayland).</translation>
    </message>
</context>
<context>
    <name>StudyText</name>
    <message>
        <source>Federkonstante</source>
        <translation>Spring constant</translation>
    </message>
    <message>
        <source>Seillänge</source>
        <translation>Rope length</translation>
    </message>
    <message>
        <source>Absprung-Geschwindigkeit</source>
        <translation>Take-off speed</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>Flugzeit (s)</source>
        <translation>Flight time (s)</translation>
    </message>
    <message>
        <source>Sprunghöhe (m)</source>
        <translation>Jump height (m)</translation>
    </message>
    <message>
        <source>Mond exakt: Flugzeit (s)</source>
        <translation>Moon exact: flight time (s)</translation>
    </message>
    <message>
        <source>Mond exakt: Höhe (m)</source>
        <translation>Moon exact: height (m)</translation>
    </message>
    <message>
        <source>Flugzeit in % des Monds</source>
        <translation>Flight time in % of the Moon’s</translation>
    </message>
    <message>
        <source>Höhe in % des Monds</source>
        <translation>Height in % of the Moon’s</translation>
    </message>
    <message>
        <source>Absprung-Geschwindigkeit %1 m/s</source>
        <translation>Take-off speed %1 m/s</translation>
    </message>
    <message>
        <source>Zeitschritt %1 ms</source>
        <translation>Time step %1 ms</translation>
    </message>
    <message>
        <source>Federkonstante %1 N/m</source>
        <translation>Spring constant %1 N/m</translation>
    </message>
    <message>
        <source>Seillänge %1 m</source>
        <translation>Rope length %1 m</translation>
    </message>
    <message>
        <source>Parameterstudie %1 über %2 – %3</source>
        <translation>Parameter study: %1 over %2 – %3</translation>
    </message>
</context>
<context>
    <name>TitlePage</name>
    <message>
        <source>Zur Simulation</source>
        <translation>To the simulation</translation>
    </message>
    <message>
        <source>Titelbild</source>
        <translation>Title picture</translation>
    </message>
    <message>
        <source>Mechanische Simulatoren für das Astronautentraining: Schraubenfeder, Gegengewicht und Seil.</source>
        <translation>Mechanical simulators for astronaut training: coil spring, counterweight and rope.</translation>
    </message>
</context>
<context>
    <name>TitlePicture</name>
    <message>
        <source>Schraubenfeder</source>
        <translation>Coil spring</translation>
    </message>
    <message>
        <source>Gegengewicht</source>
        <translation>Counterweight</translation>
    </message>
    <message>
        <source>Ein Seil läuft über eine Rolle: an einem Ende hängt der Astronaut, am anderen ein Gegengewicht mit 5/6 seiner Masse. Beim Sprung muss er das Gegengewicht mitbewegen, deshalb ist er träger als auf dem Mond.</source>
        <translation>A rope runs over a pulley: the astronaut hangs on one end, a counterweight of 5/6 of his mass on the other. When he jumps he must move the counterweight too, which makes him more sluggish than on the Moon.</translation>
    </message>
    <message>
        <source>Seil (Pendel)</source>
        <translation>Rope (pendulum)</translation>
    </message>
    <message>
        <source>Mechanische Simulatoren für das Astronautentraining</source>
        <translation>Mechanical simulators for astronaut training</translation>
    </message>
    <message>
        <source>Auf dem Mond ist die Schwerkraft nur ein Sechstel so groß wie auf der Erde. Damit Astronauten schon auf der Erde ein Gefühl dafür bekommen, wie man sich auf dem Mond bewegt und vor allem, wie man dort springt, wurden mechanische Konstruktionen erdacht, die ihnen fünf Sechstel ihres Gewichts abnehmen.</source>
        <translation>On the Moon, gravity is only one sixth as strong as on the Earth. So that astronauts can get a feeling on the Earth for how one moves on the Moon, and above all how one jumps there, mechanical constructions were devised that take five sixths of their weight off them.</translation>
    </message>
    <message>
        <source>Dieses Programm simuliert die Bewegung bei drei solchen Vorschlägen und stellt einen senkrechten Sprung darin demselben Sprung auf der Erde und auf dem Mond gegenüber. Rechtsklick auf die Szene oder Strg+D: Diagramm und Messreihe.</source>
        <translation>This program simulates the motion in three such designs and compares a vertical jump in them with the same jump on the Earth and on the Moon. Right-click on the scene or Ctrl+D: diagram and table of runs.</translation>
    </message>
    <message>
        <source>φ ≈ 9,6°</source>
        <translation>φ ≈ 9.6°</translation>
    </message>
    <message>
        <source>Der Astronaut hängt seitlich an einem langen Seil, eine Wand ist sein Boden. Das Seil ist um etwa 9,6° gegen die Senkrechte geneigt (sin&#xa0;φ = 1/6), so drückt er mit rund 1/6 seines Gewichts gegen die Wand.</source>
        <translation>The astronaut hangs sideways on a long rope, and a wall is his floor. The rope is tilted by about 9.6° from the vertical (sin&#xa0;φ = 1/6), so he presses against the wall with about 1/6 of his weight.</translation>
    </message>
    <message>
        <source>Eine lange Schraubenfeder hängt an einem Träger und hält den Astronauten. Sie ist so weit vorgespannt, dass sie 5/6 seines Gewichts trägt. Je höher er steigt, desto weniger trägt sie: Er landet früher als auf dem Mond.</source>
        <translation>A long coil spring hangs from a beam and holds the astronaut. It is stretched in advance so far that it carries 5/6 of his weight. The higher he rises, the less it carries: he lands sooner than on the Moon.</translation>
    </message>
</context>
<context>
    <name>velquor::ui::DiagramWindow</name>
    <message>
        <source>Ältere Sprünge wurden verworfen (höchstens %1 Zeilen).</source>
        <translation>Older jumps were discarded (at most %1 rows).</translation>
    </message>
    <message>
        <source>Diagramm</source>
        <translation>Diagram</translation>
    </message>
    <message>
        <source>Zeit in s</source>
        <translation>Time in s</translation>
    </message>
    <message>
        <source>Messreihe</source>
        <translation>Table of runs</translation>
    </message>
    <message>
        <source>Exakte Lösung %1</source>
        <translation>Exact solution %1</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Tabelle kopieren</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>Tabelle als CSV…</source>
        <translation>Table as CSV…</translation>
    </message>
    <message>
        <source>Messreihe als CSV speichern</source>
        <translation>Save the table of runs as CSV</translation>
    </message>
    <message>
        <source>Messreihe.csv</source>
        <translation>Runs.csv</translation>
    </message>
    <message>
        <source>Sprung als CSV…</source>
        <translation>Jump as CSV…</translation>
    </message>
    <message>
        <source>Messwerte des Sprungs speichern</source>
        <translation>Save the samples of the jump</translation>
    </message>
    <message>
        <source>Sprung_%1_%2.csv</source>
        <translation>Jump_%1_%2.csv</translation>
    </message>
    <message>
        <source>Zeit und Höhe nach jedem Schritt des in der Messreihe gewählten Sprungs</source>
        <translation>Time and height after every step of the jump selected in the table of runs</translation>
    </message>
    <message>
        <source>Diagramm als PNG…</source>
        <translation>Diagram as PNG…</translation>
    </message>
    <message>
        <source>Diagramm als PNG speichern</source>
        <translation>Save the diagram as PNG</translation>
    </message>
    <message>
        <source>Diagramm.png</source>
        <translation>Diagram.png</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Diagramm als SVG…</source>
        <translation>Diagram as SVG…</translation>
    </message>
    <message>
        <source>Diagramm als SVG speichern</source>
        <translation>Save the diagram as SVG</translation>
    </message>
    <message>
        <source>Diagramm.svg</source>
        <translation>Diagram.svg</translation>
    </message>
    <message>
        <source>SVG-Grafiken (*.svg)</source>
        <translation>SVG images (*.svg)</translation>
    </message>
    <message>
        <source>Die Messwerte von Sprung Nr. %1 sind nicht mehr gespeichert, nur seine Ergebnisse.</source>
        <translation>The samples of jump no. %1 are no longer kept, only its results.</translation>
    </message>
    <message>
        <source>%1, exakt</source>
        <translation>%1, exact</translation>
    </message>
    <message>
        <source>Lösen</source>
        <translation>Float</translation>
    </message>
    <message>
        <source>Andocken</source>
        <translation>Dock</translation>
    </message>
    <message>
        <source>Das Diagramm in einem eigenen Fenster zeigen</source>
        <translation>Show the diagram in a window of its own</translation>
    </message>
    <message>
        <source>Das Diagramm rechts neben der Simulation zeigen</source>
        <translation>Show the diagram right of the simulation</translation>
    </message>
    <message>
        <source>Messreihen (*.json)</source>
        <translation>Tables of runs (*.json)</translation>
    </message>
    <message>
        <source>Messreihe speichern…</source>
        <translation>Save table of runs…</translation>
    </message>
    <message>
        <source>Messreihe speichern</source>
        <translation>Save the table of runs</translation>
    </message>
    <message>
        <source>Messreihe.json</source>
        <translation>Runs.json</translation>
    </message>
    <message>
        <source>Messreihe öffnen…</source>
        <translation>Open table of runs…</translation>
    </message>
    <message>
        <source>Messreihe öffnen</source>
        <translation>Open a table of runs</translation>
    </message>
    <message>
        <source>Öffnen fehlgeschlagen</source>
        <translation>Opening failed</translation>
    </message>
    <message>
        <source>„%1“ wurde nicht geöffnet.
%2</source>
        <translation>“%1” was not opened.
%2</translation>
    </message>
    <message>
        <source>Exakte Lösung als helles Band:</source>
        <translation>Exact solution as a pale band:</translation>
    </message>
    <message>
        <source>Drucken…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Diagramm und Messreihe drucken</source>
        <translation>Print the diagram and the table of runs</translation>
    </message>
    <message>
        <source>&amp;Zeigen:</source>
        <translation>&amp;Show:</translation>
    </message>
    <message>
        <source>Mond exakt als Bezug</source>
        <translation>Moon exact as reference</translation>
    </message>
    <message>
        <source>Der Sprung auf dem Mond mit derselben Absprung-Geschwindigkeit, exakt berechnet, als graues Band</source>
        <translation>The jump on the Moon at the same take-off speed, computed exactly, as a grey band</translation>
    </message>
    <message>
        <source>Ganze Kurven</source>
        <translation>Whole curves</translation>
    </message>
    <message>
        <source>Nach dem Zoomen wieder alle Kurven ganz zeigen (Doppelklick, 0)</source>
        <translation>After zooming, show all curves whole again (double click, 0)</translation>
    </message>
    <message>
        <source>Die Messwerte mancher gewählter Sprünge sind nicht mehr gespeichert, nur ihre Ergebnisse.</source>
        <translation>The samples of some selected jumps are no longer kept, only their results.</translation>
    </message>
    <message>
        <source>t = %1 s</source>
        <translation>t = %1 s</translation>
    </message>
    <message>
        <source>%1: %2 %3</source>
        <translation>%1: %2 %3</translation>
    </message>
    <message>
        <source>Werte ablesen: Mauszeiger oder Pfeiltasten; zoomen: Rahmen ziehen, Mausrad oder Plus und Minus; alles zeigen: Doppelklick oder 0</source>
        <translation>Read values: mouse pointer or arrow keys; zoom: drag a box, mouse wheel or plus and minus; show everything: double click or 0</translation>
    </message>
</context>
<context>
    <name>velquor::ui::PlaybackBar</name>
    <message>
        <source>Echtzeit 1 : 1</source>
        <translation>Real time 1 : 1</translation>
    </message>
    <message>
        <source>Zeitlupe 1 : 2</source>
        <translation>Slow motion 1 : 2</translation>
    </message>
    <message>
        <source>Zeitlupe 1 : 5</source>
        <translation>Slow motion 1 : 5</translation>
    </message>
    <message>
        <source>Zeitlupe 1 : 10</source>
        <translation>Slow motion 1 : 10</translation>
    </message>
    <message>
        <source>Wiedergabe</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Einzelschritt</source>
        <translation>Single step</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Simulierte Zeit des Sprungs</source>
        <translation>Simulated time of the jump</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>Wie langsam ein Sprung mit „Echtzeit“ abläuft</source>
        <translation>How slowly a jump runs with “Real time”</translation>
    </message>
    <message>
        <source>Höhenskala</source>
        <translation>Height scale</translation>
    </message>
    <message>
        <source>Eine Skala in Metern am linken Rand des Bildes und unter jeder Spalte die Bodenlinie</source>
        <translation>A scale in metres at the left edge of the picture, and the floor line under each column</translation>
    </message>
    <message>
        <source>Spur</source>
        <translation>Trail</translation>
    </message>
    <message>
        <source>Alle 0,1 s Simulationszeit eine blasse Marke neben jedem Springer in der Luft, auf seiner Höhe; gelöscht beim nächsten Start</source>
        <translation>Every 0.1 s of simulated time a faint mark beside each jumper in the air, at his height; cleared at the next start</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Sprung angehalten</source>
        <translation>Jump paused</translation>
    </message>
    <message>
        <source>Sprung läuft</source>
        <translation>Jump running</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Den Sprung anhalten und fortsetzen (Taste %1)</source>
        <translation>Pause and resume the jump (key %1)</translation>
    </message>
    <message>
        <source>E</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Angehalten: einen Schritt weiter (Taste %1)</source>
        <translation>While paused: one step on (key %1)</translation>
    </message>
    <message>
        <source>W</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Den letzten Sprung noch einmal zeigen (Taste %1)</source>
        <translation>Show the last jump once more (key %1)</translation>
    </message>
</context>
<context>
    <name>velquor::ui::SimulatorColumn</name>
    <message>
        <source>Flugzeit %1</source>
        <translation>Flight time %1</translation>
    </message>
    <message>
        <source>Sprunghöhe %1</source>
        <translation>Jump height %1</translation>
    </message>
    <message>
        <source>Ergebnis in Sekunden (s), nur lesbar; wird nach jeder Landung neu angesagt</source>
        <translation>Result in seconds (s), read-only; announced anew after every landing</translation>
    </message>
    <message>
        <source>Ergebnis in Metern (m), nur lesbar; wird nach jeder Landung neu angesagt</source>
        <translation>Result in metres (m), read-only; announced anew after every landing</translation>
    </message>
    <message>
        <source>%1 beim gemeinsamen Start</source>
        <translation>%1 in the joint start</translation>
    </message>
    <message>
        <source>Beim gemeinsamen Start mitspringen: %1</source>
        <translation>Jumps in the joint start: %1</translation>
    </message>
    <message>
        <source>Info %1</source>
        <translation>Info %1</translation>
    </message>
    <message>
        <source>Info %1 schließen</source>
        <translation>Close info %1</translation>
    </message>
</context>
<context>
    <name>velquor::ui::StudyWindow</name>
    <message>
        <source>Parameterstudie</source>
        <translation>Parameter study</translation>
    </message>
    <message>
        <source>Flugzeit in s</source>
        <translation>Flight time in s</translation>
    </message>
    <message>
        <source>Sprunghöhe in m</source>
        <translation>Jump height in m</translation>
    </message>
    <message>
        <source>Punkte der Studie</source>
        <translation>Points of the study</translation>
    </message>
    <message>
        <source>Ganzer Bereich</source>
        <translation>Whole range</translation>
    </message>
    <message>
        <source>Von der kleinsten bis zur größten Stellung des Schiebers</source>
        <translation>From the slider’s lowest to its highest position</translation>
    </message>
    <message>
        <source>&amp;Simulator:</source>
        <translation>&amp;Simulator:</translation>
    </message>
    <message>
        <source>&amp;Einstellung:</source>
        <translation>S&amp;etting:</translation>
    </message>
    <message>
        <source>&amp;von</source>
        <translation>&amp;from</translation>
    </message>
    <message>
        <source>&amp;bis</source>
        <translation>&amp;to</translation>
    </message>
    <message>
        <source>&amp;Punkte:</source>
        <translation>&amp;Points:</translation>
    </message>
    <message>
        <source>Fortschritt der Studie</source>
        <translation>Progress of the study</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tabelle als CSV…</source>
        <translation>Table as CSV…</translation>
    </message>
    <message>
        <source>Parameterstudie als CSV speichern</source>
        <translation>Save the parameter study as CSV</translation>
    </message>
    <message>
        <source>Parameterstudie.csv</source>
        <translation>Parameter study.csv</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Diagramm als PNG…</source>
        <translation>Diagram as PNG…</translation>
    </message>
    <message>
        <source>Parameterstudie als PNG speichern</source>
        <translation>Save the parameter study as PNG</translation>
    </message>
    <message>
        <source>Parameterstudie.png</source>
        <translation>Parameter study.png</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Abgebrochen: die Studie zeigt weiter die letzte vollständige Rechnung.</source>
        <translation>Cancelled: the study still shows the last complete computation.</translation>
    </message>
    <message>
        <source>Mond exakt</source>
        <translation>Moon exact</translation>
    </message>
    <message>
        <source>Einstellung der Schieber (%1 %2)</source>
        <translation>Sliders’ setting (%1 %2)</translation>
    </message>
    <message>
        <source>Die Einstellung der Schieber</source>
        <translation>The sliders’ setting</translation>
    </message>
    <message>
        <source>Ein Sprung wird berechnet …</source>
        <translation>Computing one jump …</translation>
    </message>
    <message>
        <source>%1 Sprünge werden berechnet …</source>
        <translation>Computing %1 jumps …</translation>
    </message>
    <message>
        <source>Ein Sprung in %1 ms berechnet, ein Einzelsprung mit dem Zeitschritt %2 ms wie nach einem Klick auf seinen Start-Knopf.</source>
        <translation>One jump computed in %1 ms, a single jump with the time step %2 ms as after a click on its start button.</translation>
    </message>
    <message>
        <source>%3 Sprünge in %1 ms berechnet, jeder ein Einzelsprung mit dem Zeitschritt %2 ms wie nach einem Klick auf seinen Start-Knopf.</source>
        <translation>%3 jumps computed in %1 ms, each a single jump with the time step %2 ms as after a click on its start button.</translation>
    </message>
</context>
</TS>
