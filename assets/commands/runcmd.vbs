' Starts update.bat without a console window and returns at once.
' cscript runcmd.vbs <update.bat> <program folder> <package name>
Option Explicit
Dim args, shell, command
Set args = WScript.Arguments
If args.Count < 3 Then WScript.Quit 1
Set shell = CreateObject("WScript.Shell")
command = "cmd /c """"" & args(0) & """ """ & args(1) & """ """ & args(2) & """"""
shell.Run command, 0, False
