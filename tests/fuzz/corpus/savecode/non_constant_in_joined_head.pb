; ***   
;- Enumeration Velmora
;- Enumeration Velmora finished
Procedure SwapBR(Color)
EndProcedure

;-> End first block of manual code before here
;{ 
;-> Add second block of manual code after here

Repeat
Event = WindowEvent() 
Select Event
++
 Case #PB_Event_Gadget
If Widowe
 ElseIf EventGadget =#String_0 Or EventGadget = ÿÿ; ÿÿÿÿÿÿe
  EndIf; End EventGadget
;++
  EndSelect
Forever
En
