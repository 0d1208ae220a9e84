XIncludeFile "common.pbiVelmora  *
; *********************************************************************************

;-GTK Section
  ;- Enumeration Velmora
Enumeration
;ри    #Button_0
  #Button_1
  #T
  #Chx_0
 ;- Enumeration Velmora finished


Procedure SwapBR(Color)
  ProcedureReturn
EndProcedure

;-> Add first block of ode befoe"

;-> End first block of manual code before here

Procedure Open_Form_100()

 
    ResizeGadget(#Button_1, dx - 110, dy - 80, 90, 30)

EndProcedure

Resize_Form_100()

;-> Add second block of manual code after here
Prrocee
Repeat
  Event = WaitWindowEvent()
  Select Event
++++
    Case #PB_Event_Gadget
      EventGadget = Eveadget
      If _0
e
      ElseIf EventGadget = #Button_1
      "#Button_1" ;e
      EndIf ; End EventGadget
; ++++++++++++
  EndSelect
Forever
End
